/*
 * Shows the date picker as a dialog and hands back what was chosen. The displayed date is cut to a
 * plain day, the dialog's builder lays out a card with the picker in it, and a selection pops the
 * dialog with that date, which completes the task returned to the caller.
 */
#include "lib/features/calendar/widgets/calendar_date_picker.h"

#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/date_range_picker.h"
#include "platform/ui/dialog.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"

namespace plannora {

using namespace ui;

// Not a coroutine itself: it returns the dialog's task and its parameters are gone while the
// dialog is still open. The builder therefore captures the date and the options by value.
Task<std::optional<DateTime>> showCalendarDatePicker(BuildContext& context, CalendarDatePickerOptions options) {
  // Drops the time of day, so 14:30 on 3 March becomes 3 March 00:00.
  const DateTime shown = DateTime::local(options.shown.year(), options.shown.month(), options.shown.day());
  return showDialog<DateTime>(
      context, {.builder = [shown, options](BuildContext& c) -> Widget {
                  // The pop goes through the dialog's own context, not the caller's.
                  BuildContext* dialog = &c;
                  return SafeArea{
                      .child = Align{
                          .alignment = Alignment::topCenter(),
                          .child = Padding{
                              .padding = EdgeInsets{.top = 56},
                              .child = Container{
                                  .padding = EdgeInsets::all(8),
                                  .decoration = BoxDecoration{.color = newDesignSystemColor(c).cardColor,
                                                              .borderRadius = BorderRadius::circular(20)},
                                  .width = 340,
                                  .height = 360,
                                  .child = DateRangePicker{
                                      .view = options.yearPage ? DateRangePickerView::year : DateRangePickerView::month,
                                      .initialDisplayDate = shown,
                                      .initialSelectedDate = shown,
                                      .firstDayOfWeek = options.firstDayOfWeek,
                                      .weekdayFormat = "EE",
                                      // On the year page the month chosen is the answer.
                                      .allowViewNavigation = !options.yearPage,
                                      .onSelectionChanged =
                                          [dialog](DateTime picked) { Navigator::of(*dialog).pop(std::any(picked)); }}}}}};
                },
                .barrierLabel = "Close the date picker"});
}

}  // namespace plannora
