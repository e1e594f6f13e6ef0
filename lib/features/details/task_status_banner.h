#pragma once
// The task card's status line: how long a task is overdue, or that it is due within the next
// eight hours. A task without a time of day is due at 23:59 of its start date.
//
//   taskStatusBanner(task, DateTime::now())  // "Overdue by 2 days", "Due in ~3 hours — finish today", ""
//
// Threading: any.
#include <optional>
#include <string>

#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

// When the task is due: its start when it has a time of day, else 23:59 of its start date.
std::optional<DateTime> taskDueTime(const ScheduleItem& task);
// The banner text, or "" for none.
std::string taskStatusBanner(const ScheduleItem& task, const DateTime& now);

}  // namespace plannora
