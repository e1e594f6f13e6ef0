/*
 * Lays out a start picker and an end picker side by side, once for dates and once for times, and
 * holds the rules that judge each pair. Both build() methods use a local `picker` function for
 * what the two fields share, then give each field a validator that calls one of the free functions
 * above them. Those functions return a message, or an empty string when there is nothing to
 * report. Picked values leave through the caller's callbacks; the widgets store nothing, so a new
 * value shows once the caller builds the row again with it.
 */
#include "lib/design/fields/start_end_pickers.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/model/rules/validation_utils.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

std::string validateStartDate(const std::optional<DateTime>& start) {
  return start ? "" : "Please select start date";
}

// The order of the checks matters: a missing end is reported first, then a missing start ends the
// check quietly, because the start field reports that itself. From 4 March to 3 March gives the
// order message; from 3 March to 3 March gives "".
std::string validateEndDate(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
  if (!end) return "Please select end date";
  // Equal values must leave here, since the shared check below refuses them, as the times row
  // shows. This line also keeps an empty start from being dereferenced.
  if (!start || *start == *end) return "";
  return TimeValidationUtil::validate(start, end, std::nullopt, "End date must be after start date.").value_or("");
}

std::string validateStartTime(const std::optional<DateTime>& start) {
  return start ? "" : "Please select start time";
}

// Unlike the dates, equal values get no early exit: 9:00 to 9:00 is refused, 9:00 to 10:00 passes.
std::string validateEndTime(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
  if (!end) return "Please select end time";
  if (!start) return "";
  // No message is passed, so the shared check supplies its own wording; no result from it means
  // valid and becomes "".
  return TimeValidationUtil::validate(start, end).value_or("");
}

ui::Widget StartEndDatesWidget::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const ui::Color fill = createScreenThemeData(context).pickerFillColor;
  // Captures by reference, which holds because it is called only while build() runs. Whatever has
  // to last longer is passed in and moved into the field.
  auto picker = [&](const char* key, const char* title, const std::optional<std::string>& customTitle,
                    const std::optional<DateTime>& value, const std::function<void(const DateTime&)>& onChanged,
                    PickerValidator validator) -> ui::Widget {
    // The built-in title is blanked as soon as custom titles are on, so a field never carries two.
    // The infinite width is bounded by the Expanded that wraps the field on either return path.
    ui::Widget field = CustomTimePickerView{.key = ui::ValueKey(key),
                                            .color = fill,
                                            .value = value,
                                            .onChanged = onChanged,
                                            .extraTitle = useCustomTitles ? "" : title,
                                            .minTime = firstDate,
                                            .maxDateTime = lastDate,
                                            .timeFormatStyle = "E, d MMM y",
                                            .viewType = CustomTimePickerViewType::date,
                                            .validator = std::move(validator),
                                            .width = std::numeric_limits<double>::infinity()};
    // With custom titles on but this one unset, the field stands with no title at all: startTitle
    // "From" and no endTitle leaves the right-hand picker bare.
    if (!useCustomTitles || !customTitle) return ui::Expanded{.child = std::move(field)};
    return ui::Expanded{.child = ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                                            .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                            .children = {ui::Text{.data = *customTitle, .style = poppinsMedium14(context)},
                                                         ui::SizedBox{.height = units.h(6)}, std::move(field)}}};
  };
  // The validators read this widget's own values, not the fields'.
  const std::optional<DateTime> start = startDate, end = endDate;
  // The validators capture copies of the dates because the form runs them after build() has
  // returned. Aligning at the top keeps the two fields level when one grows taller, for example by
  // a message.
  return ui::Row{.crossAxisAlignment = ui::CrossAxisAlignment::start,
                 .spacing = units.w(17),
                 .children = {picker("startDatePicker", "Start Date", startTitle, startDate, onStartDateChanged,
                                     [start](const PickerValue&) { return validateStartDate(start); }),
                              picker("endDatePicker", "End Date", endTitle, endDate, onEndDateChanged,
                                     [start, end](const PickerValue&) { return validateEndDate(start, end); })}};
}

ui::Widget StartEndTimeWidget::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const ui::Color fill = createScreenThemeData(context).pickerFillColor;
  // Copies for the validators to capture, as in the dates row; the end's validator needs both
  // values.
  const std::optional<DateTime> start = startTime, end = endTime;
  auto picker = [&](const char* key, const char* placeholder, const std::optional<DateTime>& value,
                    const std::function<void(const DateTime&)>& onChanged, PickerValidator validator) -> ui::Widget {
    // No minimum or maximum is set here, so the order of the two times is checked by the
    // validators alone.
    return ui::Expanded{.child = CustomTimePickerView{.key = ui::ValueKey(key),
                                                      .color = fill,
                                                      .placeholder = placeholder,
                                                      .value = value,
                                                      .onChanged = onChanged,
                                                      .timeFormat = timeFormat,
                                                      .viewType = CustomTimePickerViewType::time,
                                                      .validator = std::move(validator),
                                                      .width = std::numeric_limits<double>::infinity()}};
  };
  return ui::Row{.crossAxisAlignment = ui::CrossAxisAlignment::start,
                 .spacing = units.w(17),
                 .children = {picker("startTimePicker", "Start Time*", startTime, onStartTimeChanged,
                                     [start](const PickerValue&) { return validateStartTime(start); }),
                              picker("endTimePicker", "End Time*", endTime, onEndTimeChanged,
                                     [start, end](const PickerValue&) { return validateEndTime(start, end); })}};
}

}  // namespace plannora
