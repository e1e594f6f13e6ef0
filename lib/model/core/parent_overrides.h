#pragma once
// What a parent's list (the schedule, the Today tab, Follow-ups) keeps of the follow-up flags and
// notes changed on this phone since its own last fetch, when ParentMetadataChangedNotifier
// announces a change: the announced changes over those it kept. Any list's fetch empties the
// notifier without telling the others, so a list that copied the notifier alone would drop a
// change it has not fetched yet (a note written a moment ago would vanish from it).
//
//   state.noteOverrides = withAnnounced(state.noteOverrides, notifier.noteOverrides());
//
// Threading: pure.
#include <map>
#include <string>

namespace plannora {

template <class T>
std::map<std::string, T> withAnnounced(std::map<std::string, T> kept, const std::map<std::string, T>& announced) {
  for (const auto& [entryId, value] : announced) kept[entryId] = value;
  return kept;
}

}  // namespace plannora
