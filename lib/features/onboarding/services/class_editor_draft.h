#pragma once
// ClassEditorDraft: the class editor's editable copy of one reviewed class, and the rules that
// read it from the class, check it and write it back.
//
// A class whose source is rotational or "WEEKLY_V2" with at least one slot is edited slot by
// slot (slotForm); any other class as one set of days with a start and an end. Days are
// weekdays 1 (Monday) .. 7 (Sunday). A clock text that does not read is taken as the time of
// day of `now`, so the editor always shows a time.
//
//   draftFromClass(c)             the draft the editor opens with
//   validateDraft(d)              "End time must be after start time." for the first slot (or
//                                 the single form) whose end is not after its start
//   applyDraft(c, d, now)         the class as saved: name as typed, days in week order, times
//                                 as "h:mm a", the source's days ("MON" ..) and times (on the
//                                 date they had, today when they had none) brought in line, and
//                                 the schedule line rebuilt from it
//
// Threading: any (pure functions; local times read the process's zone).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/features/onboarding/services/mock_class.h"

namespace plannora {

inline constexpr const char* kEndAfterStartMessage = "End time must be after start time.";

struct OccurrenceDraft {
  std::set<int> days;
  std::string start;
  std::string end;
  std::optional<std::string> week;  // the slot's week letter ("A"), rotational sources only
  bool operator==(const OccurrenceDraft&) const = default;
};

struct ClassEditorDraft {
  std::string name;
  std::set<int> days;
  std::string start;
  std::string end;
  std::vector<OccurrenceDraft> slots;
  bool slotForm() const { return !slots.empty(); }
  bool operator==(const ClassEditorDraft&) const = default;
};

// The clock text's time, or `now`'s time of day when it does not read.
ClockTime clockOrNow(const std::string& text, const DateTime& now);
ClassEditorDraft draftFromClass(const MockClass& c);
std::optional<std::string> validateDraft(const ClassEditorDraft& draft, const DateTime& now);
MockClass applyDraft(const MockClass& c, const ClassEditorDraft& draft, const DateTime& now);

}  // namespace plannora
