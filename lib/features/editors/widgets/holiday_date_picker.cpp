/*
 * Lets the user choose a date range through preset chips or two date fields and passes the result
 * to the owner. The state object holds one HolidayDateRange; a chip or field builds a new range
 * from it and hands that to apply(), which stores it, rebuilds and reports. The first report waits
 * until the first frame is done. The date arithmetic is left to HolidayDateRange, while the checks
 * on the entered dates are made here by the field validators.
 */
#include "lib/features/editors/widgets/holiday_date_picker.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/model/records/choice_chip_base_model.h"
#include "platform/ui/binding.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

using DatePickerOption = ChoiceChipBaseModel<DatePicker>;

// Built once, on first use, and shared by each picker. The list order is the order of the chips.
const std::vector<DatePickerOption>& presetOptions() {
  static const std::vector<DatePickerOption> list = [] {
    std::vector<DatePickerOption> out;
    for (DatePicker p : {DatePicker::oneDay, DatePicker::oneWeek, DatePicker::twoWeek, DatePicker::custom})
      out.push_back({datePickerLabel(p), p});
    return out;
  }();
  return list;
}

std::string checkStart(const PickerValue& v) { return v ? "" : kPleaseSelectStartDate; }

}  // namespace

void HolidayDatePickerState::initState() {
  range_ = HolidayDateRange::initial(widget().initialStart, widget().initialEnd);
  // The owner may rebuild itself in onChanged, which is not allowed while the tree is being built,
  // so the first report waits for the end of the frame. The picker may be gone by then, hence the
  // weak handle and the mounted check.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    if (auto state = self.lock(); state && state->mounted()) state->report();
  });
}

// With either date missing nothing is reported, and the owner keeps the last pair it received.
void HolidayDatePickerState::report() {
  if (widget().onChanged && range_.start && range_.end) widget().onChanged(*range_.start, *range_.end);
}

void HolidayDatePickerState::apply(HolidayDateRange next) {
  setState([&] {
    range_ = std::move(next);
    // Raised on each change, not only for presets, so that both fields get new keys in the next
    // build.
    ++generation_;
  });
  report();
}

Widget HolidayDatePickerState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const HolidayDateRange range = range_;
  auto dateField = [&](const char* label, PickerValue value, bool readOnly, std::function<void(const DateTime&)> onChanged,
                       PickerValidator validator) -> Widget {
    // The generation is part of the key: START0 becomes START1 after a change, so the field is
    // created anew and takes its value from the range instead of keeping its old one.
    return Expanded{.child = CustomTimePickerViewV3{.key = ValueKey(std::string(label) + std::to_string(generation_)),
                                                    .label = label,
                                                    .placeholder = "Fri, 4 Mar",
                                                    .value = value,
                                                    .onChanged = std::move(onChanged),
                                                    .isReadOnly = readOnly,
                                                    .timeFormatStyle = "E, d MMM",
                                                    .viewType = CustomTimePickerViewTypeV3::date,
                                                    .validator = std::move(validator)}};
  };
  std::vector<Widget> children{
      ChoiceChipViewV2<DatePickerOption>{
          .options = presetOptions(),
          .selectedOption = DatePickerOption{datePickerLabel(range.mode), range.mode},
          .onChanged = [this](const DatePickerOption& o) { apply(range_.withOption(o.value)); }},
      Row{.crossAxisAlignment = CrossAxisAlignment::start,
          .spacing = 12,
          .children = {dateField("START", range.start, false, [this](const DateTime& d) { apply(range_.withStart(d)); },
                                 checkStart),
                       dateField("END", range.end, range.mode != DatePicker::custom,
                                 [this](const DateTime& d) { apply(range_.withEnd(d)); },
                                 [range](const PickerValue& end) -> std::string {
                                   // A missing end is reported first, because the comparison below
                                   // dereferences it.
                                   if (!end) return kPleaseSelectEndDate;
                                   // An end one day before the start gives -1 and is refused. The
                                   // same day gives 0 and passes, which a one-day holiday needs.
                                   if (range.start && calendarDaysBetween(*range.start, *end) < 0)
                                     return "End date can't be before start date";
                                   return "";
                                 })}}};
  const std::string length = range.totalDaysText();
  // An empty text adds no child, so the column leaves no extra gap below the fields.
  if (!length.empty())
    children.push_back(Text{.data = length, .style = poppinsMedium12(context).merge({.color = colors.secondaryTextColor})});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 12,
                .children = children};
}

}  // namespace plannora
