/*
 * Lays out the rotation choices of the year form as titled rows of chips. The widgets hold the
 * current choices and the callbacks but never change a choice themselves: a tap goes to the
 * callback, and a new selection shows once the owner builds the widget again with new values. The
 * outer widget picks which set of rows appears from the rotation kind.
 */
#include "lib/features/manage_academic_year/widgets/schedule_type_widget.h"

#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/features/manage_academic_year/add_update_academic_year_cubit.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"

namespace plannora {

using namespace ui;

namespace {

// Shared by both rotation blocks so that their rows get the same width and the same gap of 16.
Widget column(std::vector<Widget> children) {
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 16,
                .children = std::move(children)};
}

}  // namespace

Widget WeekRotationWidget::build(BuildContext&) const {
  return column({ChoiceChipViewV2<NumberOfDaysModel>{.options = numberOfDaysList(),
                                                     .selectedOption = numberOfWeeks,
                                                     .onChanged = onNumberOfWeekChanged,
                                                     .title = "Number of weeks"},
                 ChoiceChipViewV2<LetteredDayAlphabetsModel>{.options = startWeekChoices(),
                                                             .selectedOption = startWeek,
                                                             .onChanged = onStartWeekChanged,
                                                             .title = "Start Week"}});
}

// The number and the start day are single choices, while the days row is multi-select and takes a
// list. Its callback still receives one weekday per call, not the new list, so the owner has to
// update the list.
Widget DayRotationWidget::build(BuildContext&) const {
  return column({ChoiceChipViewV2<NumberOfDaysModel>{.options = numberOfDaysList(),
                                                     .selectedOption = numberOfDays,
                                                     .onChanged = onNumberOfDaysChanged,
                                                     .title = "Number of days"},
                 ChoiceChipViewV2<LetteredDayAlphabetsModel>{.options = rotationDayList(),
                                                             .selectedOption = startDay,
                                                             .onChanged = onStartDayChanged,
                                                             .title = "Start Day"},
                 ChoiceChipViewV2<DayOfWeekModel>{.options = dayOfWeekList(),
                                                  .selectedOptions = days,
                                                  .isMultiSelect = true,
                                                  .onChanged = onDaysSelected,
                                                  .title = "Days"}});
}

// The caller fills in both blocks whatever the kind is; the switch merely decides which one is
// returned.
Widget ScheduleTypeWidget::build(BuildContext&) const {
  switch (scheduleType.value) {
    case RotationScheduleTypeEnum::weekly:
      return week;
    case RotationScheduleTypeEnum::lettered:
      return day;
    // build has to return a widget, so the kinds without set-up rows give a box with no child.
    default:
      return SizedBox{};
  }
}

}  // namespace plannora
