#pragma once
// The schedule view's month header: the month's picture ("assets/images/calendar_months/" + the
// month's name + ".png", our own drawings) with the month's name and year as its caption.
//
//   Calendar{.scheduleViewSettings = {.monthHeaderBuilder = calendarMonthHeader}}
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/calendar_view.h"

namespace plannora {

// "assets/images/calendar_months/March.png" for any day of March.
std::string calendarMonthPicture(const DateTime& month);

ui::Widget calendarMonthHeader(ui::BuildContext& context, const ui::ScheduleMonthHeaderDetails& details);

}  // namespace plannora
