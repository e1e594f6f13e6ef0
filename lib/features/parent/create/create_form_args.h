#pragma once
// What the parent's three create forms (task, event, class) share as data: the kind of entry,
// the arguments a form is opened with, the subject choices, the repeat days, and the few texts
// the forms show the same way (times, dates, the student's first name).
//
// Lifetime: plain values. Threading: any (the defaults read clock()).
//
//   CreateFormArgs args = CreateFormArgs::fromChild(child, std::nullopt, "Ada Lovelace", "ada@example.com");
//   router.push(std::string(createRouteOf(CreateEntryType::task)), args);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/model/parent/children.h"
#include "lib/model/records/subject_model.h"
#include "platform/core/date_time.h"
#include "platform/ui/color.h"
#include "platform/ui/date_picker_dialog.h"

namespace plannora {

enum class CreateEntryType { task, event, classEntry };
inline constexpr CreateEntryType kCreateEntryTypes[] = {CreateEntryType::task, CreateEntryType::event,
                                                        CreateEntryType::classEntry};

// "Task", "Event", "Class".
std::string_view createEntryTypeLabel(CreateEntryType type);
// "New task", "New event", "Log a class".
std::string_view createFormTitle(CreateEntryType type);
// "task", "event", "class": the word of "Choose whose calendar this ... joins."
std::string_view createEntryNoun(CreateEntryType type);
// The form's page on the root navigator.
std::string_view createRouteOf(CreateEntryType type);

// A form opened without a student (no route argument) sends nothing until one is chosen:
// without the student's id the entry would land in the parent's own planner.
inline constexpr const char* kPleaseChooseStudent = "Please choose a student";

struct CreateFormArgs {
  std::string childId;
  std::string studentName;
  std::string grade;
  std::string parentName;
  std::string parentEmail;
  std::optional<DateTime> preferredDate;

  // The student's id, display name and grade from the record; the rest as given.
  static CreateFormArgs fromChild(const Children& child, std::optional<DateTime> preferredDate, std::string parentName,
                                  std::string parentEmail);
  bool operator==(const CreateFormArgs&) const = default;
};

struct SubjectOption {
  std::string id;
  std::string name;
  ui::Color color;

  static SubjectOption fromSubjectModel(const SubjectModel& subject);
  bool operator==(const SubjectOption&) const = default;
};

// The choices a form shows until the student's own subjects arrive. None has an id, so none of
// them can be saved as the entry's subject.
const std::vector<SubjectOption>& kDefaultSubjectOptions();

enum class RepeatDay { monday, tuesday, wednesday, thursday, friday, saturday, sunday };
inline constexpr RepeatDay kRepeatDays[] = {RepeatDay::monday,   RepeatDay::tuesday, RepeatDay::wednesday,
                                            RepeatDay::thursday, RepeatDay::friday,  RepeatDay::saturday,
                                            RepeatDay::sunday};
// "Mon" .. "Sun".
std::string_view repeatDayLabel(RepeatDay day);
// "MON" .. "SUN".
std::string_view repeatDayWire(RepeatDay day);
std::vector<std::string> repeatDayWires(const std::vector<RepeatDay>& days);

// Days in the order they were switched on: a toggle adds at the end or removes.
void toggleRepeatDay(std::vector<RepeatDay>& days, RepeatDay day);

using TimeOfDay = ui::TimeOfDay;
inline int minutesOf(TimeOfDay t) { return t.hour * 60 + t.minute; }
// `day`'s calendar day at the time, local.
DateTime atTime(const DateTime& day, TimeOfDay time);
// The first word of the trimmed name ("" for a blank name).
std::string firstWordOf(const std::string& name);
// Tomorrow at local midnight.
DateTime tomorrowMidnight();

namespace CreateFormHelpers {
// "9:05 AM", "12:30 PM", "12:00 AM".
std::string formatTime(TimeOfDay time);
// "Mar 10, 2025".
std::string formatDate(const DateTime& date);
}  // namespace CreateFormHelpers

}  // namespace plannora
