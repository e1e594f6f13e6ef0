#pragma once
// A widget's timeline: the entries it shows from their dates on, and when the system asks for
// the next timeline. Families are the widget sizes.
//
// Lifetime: plain values. Threading: any.
//
//   Timeline<GlanceTimelineEntry> t{.entries = glanceEntries(now), .policy = ReloadPolicy::atEnd};
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plannora::widgets {

enum class WidgetFamily { small, medium, large };
// "small", "medium", "large"; anything else gives nothing.
std::optional<WidgetFamily> widgetFamilyFromName(std::string_view name);
std::string_view widgetFamilyName(WidgetFamily family);

enum class ReloadPolicy {
  atEnd,  // ask for a new timeline after the last entry's date
  never,  // only the app's reload requests bring a new timeline
};
std::string_view reloadPolicyName(ReloadPolicy policy);

template <class Entry>
struct Timeline {
  std::vector<Entry> entries;
  ReloadPolicy policy = ReloadPolicy::atEnd;
};

// The entry current at `now`: the last whose date is not after now; the first when all lie
// ahead; nothing for an empty list. `dateOf` reads an entry's date.
template <class Entry, class DateOf>
const Entry* entryAt(const std::vector<Entry>& entries, const auto& now, DateOf dateOf) {
  if (entries.empty()) return nullptr;
  const Entry* current = &entries.front();
  for (const auto& e : entries)
    if (!(now < dateOf(e))) current = &e;
  return current;
}

}  // namespace plannora::widgets
