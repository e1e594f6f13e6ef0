#pragma once
// Rules the task forms share: the due moment of a one-off task, the repeat texts sent for a
// repeat type, and the task types offered.
//
// Threading: any (dates read the process-wide local zone).
#include <optional>
#include <string>
#include <vector>

#include "lib/features/editors/custom_subject_model.h"
#include "lib/model/records/mode_type_model.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "platform/core/date_time.h"
#include "platform/ui/date_picker_dialog.h"

namespace plannora {

// The local moment with the date of `date` and the time of day of `time`; without a time the
// task is due at the last second of its day (23:59:59.000000). No date, no moment.
std::optional<DateTime> combinedDateTime(const std::optional<DateTime>& date, const std::optional<DateTime>& time);

// "DAILY", "WEEKLY" or "MONTHLY".
std::string repeatTypeWire(RepeatingType type);
// The repeat type a stored frequency text stands for: "WEEKLY" and "WEEKLY_V2" are weekly,
// "MONTHLY" monthly, anything else daily.
RepeatingTypeModel repeatTypeFromWire(const std::string& frequency);
RepeatingTypeModel repeatTypeModel(RepeatingType type);

// The task type's wire string, empty for no type.
std::string taskTypeWire(const TasksTypeModel& type);
// The first offered task type whose wire string is `wire`, else the empty type.
TasksTypeModel taskTypeFromWire(const std::string& wire);
// The offered task type a stored entry's type stands for, else the empty type.
TasksTypeModel taskTypeOf(AllScheduleTaskType stored);

// The given day's date at the hour and minute of `time` (seconds 0), as ISO-8601 local text.
std::string dayAtTimeIso(const DateTime& day, int hour, int minute);

std::vector<std::string> dayWires(const std::vector<DayOfWeekModel>& days);
std::vector<CustomSubjectModel> customSubjectsOf(const std::vector<SubjectModel>& subjects);

inline constexpr const char* kPleaseEnterTaskTitle = "Please enter task title";
inline constexpr const char* kPleaseSelectSubject = "Please select subject";
inline constexpr const char* kPleaseSelectOccurs = "Please select occurs";

}  // namespace plannora
