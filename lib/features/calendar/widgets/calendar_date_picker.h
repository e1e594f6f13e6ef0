#pragma once
// The calendar's date picker: a dialog at the top centre of the screen whose selected and
// displayed date is the calendar's displayed date. From the month view it opens on the year
// page, where a month is chosen (as its first day); from the day and week views on the month
// page, where a day is chosen. Choosing closes the dialog with the date; the barrier closes it
// with nothing.
//
//   CalendarDatePickerOptions options{.shown = displayed, .yearPage = view == CalendarView::month,
//                                     .firstDayOfWeek = 1};
//   auto picking = showCalendarDatePicker(context(), std::move(options));  // named, then awaited
//   std::optional<DateTime> picked = co_await std::move(picking);
//
// Threading: UI loop only; await from a task owned by the calling screen's state.
#include <optional>

#include "platform/core/date_time.h"
#include "platform/core/task.h"
#include "platform/ui/state.h"

namespace plannora {

struct CalendarDatePickerOptions {
  DateTime shown;         // the calendar's displayed date (selected and displayed in the picker)
  bool yearPage = false;  // true: choose a month on the year page
  int firstDayOfWeek = 7;  // 1 = Monday .. 7 = Sunday
};

Task<std::optional<DateTime>> showCalendarDatePicker(ui::BuildContext& context, CalendarDatePickerOptions options);

}  // namespace plannora
