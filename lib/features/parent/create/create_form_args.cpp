/*
 * Supplies the shared values and conversions behind the create forms: texts and routes per entry
 * type, form arguments from a child record, subject choices, repeat days and date or time
 * formatting. The weekday tables are indexed by the enum's value, so their order is tied to the
 * enum's declaration. Dates pass through local time before their calendar day is used. The
 * functions keep no changing state; the default subject list is built once and shared.
 */
#include "lib/features/parent/create/create_form_args.h"

#include <algorithm>
#include <cstdio>

#include "lib/model/core/json_fields.h"
#include "lib/model/rules/utils.h"
#include "platform/core/date_format.h"

namespace plannora {

std::string_view createEntryTypeLabel(CreateEntryType type) {
  switch (type) {
    case CreateEntryType::task: return "Task";
    case CreateEntryType::event: return "Event";
    case CreateEntryType::classEntry: return "Class";
  }
  // Reached just for a value outside the enum. With no default case in the switch, a compiler can
  // warn when a new kind is added but not handled.
  return "";
}

std::string_view createFormTitle(CreateEntryType type) {
  switch (type) {
    case CreateEntryType::task: return "New task";
    case CreateEntryType::event: return "New event";
    case CreateEntryType::classEntry: return "Log a class";
  }
  return "";
}

std::string_view createEntryNoun(CreateEntryType type) {
  switch (type) {
    case CreateEntryType::task: return "task";
    case CreateEntryType::event: return "event";
    case CreateEntryType::classEntry: return "class";
  }
  return "";
}

// The result is pushed as a route together with the form's arguments, so these strings must match
// the paths the router registers.
std::string_view createRouteOf(CreateEntryType type) {
  switch (type) {
    case CreateEntryType::task: return "/parent-portal-today-screen/parent-portal-create-task-screen";
    case CreateEntryType::event: return "/parent-portal-today-screen/parent-portal-create-event-screen";
    case CreateEntryType::classEntry: return "/parent-portal-today-screen/parent-portal-create-class-screen";
  }
  return "";
}

CreateFormArgs CreateFormArgs::fromChild(const Children& child, std::optional<DateTime> preferredDate,
                                         std::string parentName, std::string parentEmail) {
  return {.childId = child.childId,
          .studentName = child.getChildName(),
          .grade = child.grade,
          .parentName = std::move(parentName),
          .parentEmail = std::move(parentEmail),
          .preferredDate = preferredDate};
}

SubjectOption SubjectOption::fromSubjectModel(const SubjectModel& subject) {
  // The record's hex text becomes an opaque colour: "#00AA00" gives 0xFF00AA00.
  return {.id = subject.id, .name = subject.title, .color = ui::Color{Utils::hexToColor(subject.color).value}};
}

const std::vector<SubjectOption>& kDefaultSubjectOptions() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. The ids are left out and therefore empty.
  static const std::vector<SubjectOption> options{
      {.name = "Mathematics", .color = ui::Color{0xFF2A6FDB}}, {.name = "English", .color = ui::Color{0xFF7B5FC4}},
      {.name = "Biology", .color = ui::Color{0xFF1F8A5B}},     {.name = "Spanish", .color = ui::Color{0xFFC0436B}},
      {.name = "History", .color = ui::Color{0xFFB7791F}},
  };
  return options;
}

std::string_view repeatDayLabel(RepeatDay day) {
  static constexpr std::string_view labels[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // Monday is 0 and Sunday is 6; reordering the enum without the table would show the wrong day.
  return labels[static_cast<int>(day)];
}

std::string_view repeatDayWire(RepeatDay day) {
  static constexpr std::string_view wires[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  return wires[static_cast<int>(day)];
}

// Keeps the input order, so days switched on as Thursday, Monday come out as THU, MON.
std::vector<std::string> repeatDayWires(const std::vector<RepeatDay>& days) {
  std::vector<std::string> out;
  for (RepeatDay d : days) out.emplace_back(repeatDayWire(d));
  return out;
}

void toggleRepeatDay(std::vector<RepeatDay>& days, RepeatDay day) {
  // Relies on a day being in the list at most once, which toggling itself preserves: toggling
  // Friday twice leaves the list as it was.
  if (auto it = std::find(days.begin(), days.end(), day); it != days.end()) days.erase(it);
  else days.push_back(day);
}

DateTime atTime(const DateTime& day, TimeOfDay time) {
  // Converted first, because near midnight a UTC value can fall on a different local day. The 14th
  // at 15:45 with 7:05 gives the 14th at 07:05.
  const DateTime local = day.toLocal();
  return DateTime::local(local.year(), local.month(), local.day(), time.hour, time.minute);
}

std::string firstWordOf(const std::string& name) {
  const std::string trimmed = model::trim(name);
  // When there is no space or tab the search yields npos, and substr then takes the whole name.
  return trimmed.substr(0, trimmed.find_first_of(" \t"));
}

DateTime tomorrowMidnight() {
  const DateTime now = DateTime::now();
  // The time is cut off before the day is added, so 2025-03-10 at any hour gives 2025-03-11 at
  // 00:00.
  return DateTime::local(now.year(), now.month(), now.day()).addDays(1);
}

namespace CreateFormHelpers {

std::string formatTime(TimeOfDay time) {
  // Hours 0 and 12 both leave remainder 0 and are shown as 12; 13 becomes 1. The AM or PM comes
  // from the original hour.
  const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d %s", hour, time.minute, time.hour < 12 ? "AM" : "PM");
  return text;
}

std::string formatDate(const DateTime& date) { return DateFormat("MMM d, yyyy").format(date.toLocal()); }

}  // namespace CreateFormHelpers

}  // namespace plannora
