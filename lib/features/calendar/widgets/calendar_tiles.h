#pragma once
// The calendar's tiles: what each entry looks like in the day, week and month views, and the
// "+N" regions for entries that do not fit. Day cards show the time and details and, for a
// task, a tick box; week and month bars show the title alone. Exams are filled solid, tasks
// are outlined on the calendar's surface, other entries are tinted with their colour.
//
// Threading: UI loop only.
#include <functional>

#include "lib/model/records/schedule_item.h"
#include "platform/ui/calendar_view.h"

namespace plannora {

struct CalendarTileActions {
  std::function<void(const ScheduleItem&)> onTick;  // the day card's tick box
  ui::Color surface;                                 // the calendar's background
  ui::Color text;                                    // text on tinted and outlined tiles
};

ui::Widget calendarTile(ui::BuildContext& context, const ui::CalendarAppointmentDetails& details,
                        const CalendarTileActions& actions);

}  // namespace plannora
