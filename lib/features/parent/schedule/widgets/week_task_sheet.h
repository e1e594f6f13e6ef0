#pragma once
// The week view's task list: a bottom sheet titled "Tasks due <day>" with one row per task of a
// student's day (ticked off, overdue in amber, or open). A tap on a row closes the sheet and
// opens the task.
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "lib/features/parent/schedule/schedule_event_data.h"
#include "platform/ui/widget.h"

namespace plannora {

void showWeekTaskSheet(ui::BuildContext& context, const std::string& date, std::vector<ScheduleEventData> tasks,
                       std::function<void(const ScheduleEventData&)> onOpen);

}  // namespace plannora
