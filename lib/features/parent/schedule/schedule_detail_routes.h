#pragma once
// Where a tap on an entry of the schedule's day, week or month view leads: the detail page of
// its kind with the record it shows (exam, activity, task or class), or the holiday page with a
// schedule item made from the entry and the student's id. Calendar-feed activities lead nowhere.
//
// Threading: pure functions (a class's status reads the clock).
#include <any>
#include <optional>
#include <string>

#include "lib/features/parent/schedule/schedule_event_data.h"
#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"

namespace plannora {

struct ScheduleDetailRoute {
  std::string location;
  // ExamDetailsData, XtraDetailsData, TaskDetailsData, ClassDetailsData or, for a holiday,
  // RouteArguments<ScheduleItem>
  std::any extra;
};

// The holiday as the holiday page reads it: the item, with the student's id as its extra.
RouteArguments<ScheduleItem> holidayScheduleItemFrom(const ScheduleEventData& event);

std::optional<ScheduleDetailRoute> scheduleDetailRoute(const ScheduleEventData& event);

}  // namespace plannora
