/*
 * Stateless conversions between what a task form holds and the texts and moments a task is saved
 * with. The lookups search the offered option lists and fall back to a default when nothing
 * matches, so an unknown stored text still gives a usable choice.
 */
#include "lib/features/editors/task_form_rules.h"

#include "lib/model/enums/enum_table.h"

namespace plannora {

// Both inputs are turned to local time before their fields are read, since a UTC moment can fall
// on another local day. A date of 5 March with a time picked as 1 January 14:30 gives 5 March
// 14:30.
std::optional<DateTime> combinedDateTime(const std::optional<DateTime>& date, const std::optional<DateTime>& time) {
  if (!date) return std::nullopt;
  const DateTime d = date->toLocal();
  if (!time) return DateTime::local(d.year(), d.month(), d.day(), 23, 59, 59, 0, 0);
  const DateTime t = time->toLocal();
  return DateTime::local(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.millisecond(),
                         t.microsecond());
}

std::string repeatTypeWire(RepeatingType type) {
  switch (type) {
    case RepeatingType::day: return "DAILY";
    case RepeatingType::week: return "WEEKLY";
    case RepeatingType::month: return "MONTHLY";
  }
  return "DAILY";
}

RepeatingTypeModel repeatTypeModel(RepeatingType type) {
  return findOption(repeatingTypeList(), [&](const RepeatingTypeModel& m) { return m.value == type; },
                    repeatingTypeList().front());
}

RepeatingTypeModel repeatTypeFromWire(const std::string& frequency) {
  // Reading WEEKLY_V2 is one-way: repeatTypeWire writes a weekly type back as WEEKLY.
  if (frequency == "WEEKLY" || frequency == "WEEKLY_V2") return repeatTypeModel(RepeatingType::week);
  if (frequency == "MONTHLY") return repeatTypeModel(RepeatingType::month);
  return repeatTypeModel(RepeatingType::day);
}

std::string taskTypeWire(const TasksTypeModel& type) {
  if (type.value == TaskTypeEnums::none) return {};
  return std::string(wireString(type.value));
}

TasksTypeModel taskTypeFromWire(const std::string& wire) {
  if (wire.empty()) return noneTasksType();
  return findOption(tasksTypeList(), [&](const TasksTypeModel& t) { return wireString(t.value) == wire; },
                    noneTasksType());
}

TasksTypeModel taskTypeOf(AllScheduleTaskType stored) {
  if (stored == AllScheduleTaskType::none) return noneTasksType();
  // Matches by name: the stored enum's identifier must equal an offered type's wire string, or the
  // result is the empty type.
  return taskTypeFromWire(std::string(identifierName(stored)));
}

std::string dayAtTimeIso(const DateTime& day, int hour, int minute) {
  const DateTime d = day.toLocal();
  return DateTime::local(d.year(), d.month(), d.day(), hour, minute).toIso8601String();
}

std::vector<std::string> dayWires(const std::vector<DayOfWeekModel>& days) {
  std::vector<std::string> out;
  for (const auto& d : days) out.emplace_back(wireString(d.value));
  return out;
}

std::vector<CustomSubjectModel> customSubjectsOf(const std::vector<SubjectModel>& subjects) {
  std::vector<CustomSubjectModel> out;
  for (const auto& s : subjects) out.push_back(CustomSubjectModel::fromSubject(s));
  return out;
}

}  // namespace plannora
