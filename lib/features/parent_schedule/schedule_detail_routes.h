#pragma once
// Where a tap on an entry of the schedule's day, week or month view leads: the detail page of
// its kind with the record it shows (exam, activity, task or class). Holidays and calendar-feed
// activities lead nowhere here.
//
// Threading: pure functions (a class's status reads the clock).
#include <any>
#include <optional>
#include <string>

#include "lib/features/parent_schedule/schedule_event_data.h"

namespace plannora {

struct ScheduleDetailRoute {
  std::string location;
  std::any extra;  // ExamDetailsData, XtraDetailsData, TaskDetailsData or ClassDetailsData
};

std::optional<ScheduleDetailRoute> scheduleDetailRoute(const ScheduleEventData& event);

}  // namespace plannora
