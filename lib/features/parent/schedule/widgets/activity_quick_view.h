#pragma once
// The day view's quick look at an activity: a bottom sheet with the tag "ACTIVITY", the title,
// the date line ("Tuesday 4 March · 4:30 pm to 5:30 pm"; empty when the start does not parse),
// "Overlaps with something else at this time" when it clashes, and "From <first name>'s
// planner".
//
// Threading: UI loop only.
#include <string>

#include "lib/features/parent/schedule/schedule_event_data.h"
#include "platform/ui/widget.h"

namespace plannora {

// "Tuesday 4 March · 4:30 pm to 5:30 pm"; empty when the start does not parse.
std::string activityQuickViewDateLine(const ScheduleEventData& activity);

void showActivityQuickView(ui::BuildContext& context, const ScheduleEventData& activity, bool overlaps);

}  // namespace plannora
