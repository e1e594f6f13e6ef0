/*
 * Draws the repeat panel from the cubit's state and sends each choice back to the cubit, whose
 * next state redraws it. A build goes from the frequency chips to the chooser of the selected
 * type, if it has one, and ends with the time and date fields, which setOf binds to that type's
 * values and setters. The cubit holds the choices; the one thing kept in a widget state here is
 * whether the month grid is open. Callbacks into the cubit hold it weakly and check that it is not
 * closed, since the host may close it first.
 */
#include "lib/features/editors/widgets/repeat_setting_content.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/animated_size.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kCalendarIcon = ui::material_icons::kCalendarToday;  // calendar_today
// Formats the start date as well as the end date, despite the name.
constexpr const char* kRepeatEndDateStyle = "E, d MMM y";
// Shared by the arrow's turn, the grid's fade and its change of height, so that the three run in
// step.
const Duration kOpenDuration = std::chrono::milliseconds(300);

Widget label(BuildContext& context, const std::string& text) {
  return Text{.data = text, .style = poppinsSemiBold12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})};
}

// A picker shows a date-time: a time of day is shown on today's date.
PickerValue asPickerValue(const std::optional<TimeOfDay>& time) {
  // An unset time stays empty, so the picker shows its placeholder instead of midnight.
  if (!time) return std::nullopt;
  // The date is only a carrier for the hour and minute; timeOf drops it again when the picker
  // reports back.
  const DateTime today = DateTime::now();
  return DateTime::local(today.year(), today.month(), today.day(), time->hour, time->minute);
}

// The way back from asPickerValue: keeps the hour and minute and discards the date and anything
// finer than a minute.
TimeOfDay timeOf(const DateTime& value) { return TimeOfDay{value.hour(), value.minute()}; }

// One repeat type's values together with the setters that write them, which lets setFields draw
// the fields without knowing the type. The members are filled by position in setOf, so their order
// here must match the braces there.
struct RepeatSet {
  std::optional<TimeOfDay> time;
  std::optional<DateTime> start;
  std::optional<DateTime> end;
  std::function<void(TimeOfDay)> onTime;
  std::function<void(const DateTime&)> onStart;
  std::function<void(const DateTime&)> onEnd;
};

// Picks the values and setters of the selected repeat type. The inner lambda turns a cubit member
// function into a plain callback: it locks the weak pointer on each call and does nothing once the
// cubit is gone or closed. The values are copies from this state, while the setters act on the
// live cubit.
RepeatSet setOf(const std::shared_ptr<RepeatSettingBottomSheetCubit>& cubit, const RepeatSettingBottomSheetState& s) {
  std::weak_ptr<RepeatSettingBottomSheetCubit> weak = cubit;
  auto call = [weak](auto member) {
    return [weak, member](auto value) {
      if (auto c = weak.lock(); c && !c->isClosed()) ((*c).*member)(value);
    };
  };
  using C = RepeatSettingBottomSheetCubit;
  // Day, week and month have separate fields in the state, so an edit goes to the setters of the
  // type on screen and not to those of the other two.
  switch (s.selectedRepeating.value) {
    case RepeatingType::week:
      return {s.selectedWeekTime, s.selectedWeekStartDate, s.selectedWeekEndDate, call(&C::onWeekTimeChange),
              call(&C::onWeekStartDateChange), call(&C::onWeekEndDateChange)};
    case RepeatingType::month:
      return {s.selectedMonthTime, s.selectedMonthStartDate, s.selectedMonthEndDate, call(&C::onMonthTimeChange),
              call(&C::onMonthStartDateChange), call(&C::onMonthEndDateChange)};
    // Takes every type other than week and month, just as the key prefix in the panel's builder
    // falls back to the day one; the two choices must agree, or fields would carry another type's
    // key.
    default:
      return {s.selectedDayTime, s.selectedDayStartDate, s.selectedDayEndDate, call(&C::onDayTimeChange),
              call(&C::onDayStartDateChange), call(&C::onDayEndDateChange)};
  }
}

// Draws the optional time field and the row with the two dates. The key prefix differs by repeat
// type, for example repeat-week gives repeat-week-start, so a switch from weekly to monthly makes
// new pickers instead of handing the weekly pickers' state to the monthly values.
Widget setFields(BuildContext& context, const RepeatSet& set, TimeFormatEnum timeFormat, bool showTime,
                 const std::string& keyPrefix) {
  std::vector<Widget> children;
  if (showTime) {
    // Copied because the picker calls back long after this function has returned, when the set
    // behind the reference no longer exists.
    auto onTime = set.onTime;
    children.push_back(Column{.mainAxisSize = MainAxisSize::min,
                              .crossAxisAlignment = CrossAxisAlignment::stretch,
                              .spacing = 8,
                              .children = {label(context, "TIME"),
                                           CustomTimePickerViewV3{.key = ValueKey<std::string>(keyPrefix + "-time"),
                                                                  .placeholder = "Add time",
                                                                  .value = asPickerValue(set.time),
                                                                  .onChanged = [onTime](const DateTime& t) { onTime(timeOf(t)); },
                                                                  .timeFormat = timeFormat,
                                                                  .viewType = CustomTimePickerViewTypeV3::time}}});
  }
  // Captured by value in the end date's validator, which runs after the set is gone. It is the
  // start date as of this build; a later change reaches the validator through the rebuild that the
  // new state causes.
  const std::optional<DateTime> start = set.start;
  children.push_back(Row{
      .crossAxisAlignment = CrossAxisAlignment::start,
      .spacing = 12,
      .children = {Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                                            .spacing = 8,
                                            .children = {label(context, "START DATE"),
                                                         CustomTimePickerViewV3{
                                                             .key = ValueKey<std::string>(keyPrefix + "-start"),
                                                             .placeholder = "No start date",
                                                             .value = set.start,
                                                             .onChanged = set.onStart,
                                                             .timeFormatStyle = kRepeatEndDateStyle,
                                                             .viewType = CustomTimePickerViewTypeV3::date,
                                                             .validator = [](const PickerValue& v) {
                                                               return validateRepeatStartDate(v);
                                                             }}}}},
                   Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                                            .spacing = 8,
                                            .children = {label(context, "END DATE"),
                                                         CustomTimePickerViewV3{
                                                             .key = ValueKey<std::string>(keyPrefix + "-end"),
                                                             .placeholder = "No end date",
                                                             .value = set.end,
                                                             .onChanged = set.onEnd,
                                                             .timeFormatStyle = kRepeatEndDateStyle,
                                                             .viewType = CustomTimePickerViewTypeV3::date,
                                                             .validator = [start](const PickerValue& v) {
                                                               // The end date is judged against the start date, so
                                                               // this check needs both values, while the start
                                                               // date's validator looks at its own value alone.
                                                               return validateRepeatEndDate(start, v);
                                                             }}}}}}});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 16,
                .children = std::move(children)};
}

// The weekday chips of the user's week: single letters, matched to the chosen days by value.
std::vector<DayOfWeekModel> chipDays(DayOfWeekEnum firstDay) {
  // A user without a chosen first day gets a week that starts on Monday.
  return orderedDayOfWeekListV3(firstDay == DayOfWeekEnum::none ? DayOfWeekEnum::mon : firstDay);
}

}  // namespace

// Hands the drawing to a BlocBuilder, which runs the builder again for new cubit states. The
// settings are copied into locals because those later runs must not reach back into this widget
// value through a captured this.
Widget RepeatSettingContent::build(BuildContext&) const {
  auto panel = cubit;
  const TimeFormatEnum format = timeFormat;
  const DayOfWeekEnum firstDay = firstDayOfWeek;
  const bool withTime = showTime;
  return BlocBuilder<RepeatSettingBottomSheetCubit>{
      .bloc = panel,
      .builder = [panel, format, firstDay, withTime](BuildContext& ctx, const RepeatSettingBottomSheetState& s) -> Widget {
        // The chip and grid callbacks take this weak pointer, so a callback that outlives the
        // panel does not keep the cubit alive. The builder itself holds the cubit strongly through
        // panel.
        std::weak_ptr<RepeatSettingBottomSheetCubit> weak = panel;
        std::vector<Widget> children{ChoiceChipViewV3<RepeatingTypeModel>{
            .key = ValueKey<std::string>("repeat-frequency"),
            .options = repeatingTypeList(),
            .selectedOption = s.selectedRepeating,
            .onChanged = [weak](const RepeatingTypeModel& t) {
              if (auto c = weak.lock(); c && !c->isClosed()) c->onRepeatingChangeListener(t);
            },
            .title = "FREQUENCY",
            .itemViewType = ItemViewType::five,
            .hint = "Select"}};
        // Names the field keys after the selected type; anything but week and month counts as day,
        // as in setOf.
        const std::string prefix = s.selectedRepeating.value == RepeatingType::week    ? "repeat-week"
                                   : s.selectedRepeating.value == RepeatingType::month ? "repeat-month"
                                                                                       : "repeat-day";
        if (s.selectedRepeating.value == RepeatingType::week) {
          const std::vector<DayOfWeekModel> chips = chipDays(firstDay);
          std::vector<DayOfWeekModel> ticked;
          // The chips form the outer loop, so the ticked list follows the user's week and holds
          // the chips' own models, whatever order the days were picked in. With Friday picked
          // before Monday and a week from Monday, the state may hold Friday, Monday while the
          // ticked list is Monday, Friday.
          for (const auto& chip : chips)
            for (const auto& d : s.selectedRepeatDay)
              if (d.value == chip.value) ticked.push_back(chip);
          // The validator uses this count because its argument carries at most one day, which says
          // little about a row with several choices.
          const std::size_t chosen = s.selectedRepeatDay.size();
          children.push_back(ChoiceChipViewV3<DayOfWeekModel>{
              .key = ValueKey<std::string>("repeat-weekdays"),
              .options = chips,
              .selectedOptions = ticked,
              .isMultiSelect = true,
              .onChanged = [weak](const DayOfWeekModel& d) {
                // Stored as the full weekday ("Mon"), the form the entries read back use.
                if (auto c = weak.lock(); c && !c->isClosed())
                  c->onWeekRepeatDaySelectListener(dayOfWeekFromWire(wireString(d.value)));
              },
              .title = "REPEAT ON",
              .itemViewType = ItemViewType::five,
              .validator = [chosen](const std::optional<DayOfWeekModel>&) {
                // An empty string means the field is valid; with no day chosen the form gets the
                // message instead.
                return chosen == 0 ? std::string(kPleaseSelectDay) : std::string();
              },
              .hint = "Select"});
        } else if (s.selectedRepeating.value == RepeatingType::month) {
          // The section is told the chosen day and reports taps, but does not store the day
          // itself: the highlight and the header text change when the cubit's new state comes down
          // as selectedDay.
          children.push_back(Column{.mainAxisSize = MainAxisSize::min,
                                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .spacing = 8,
                                    .children = {label(ctx, "REPEATS ON"),
                                                 RepeatMonthDaySection{.key = ValueKey<std::string>("repeat-month-days"),
                                                                       .selectedDay = s.selectedMonthDay,
                                                                       .onSelect = [weak](int day) {
                                                                         // Same guard as the other callbacks: a tap that
                                                                         // arrives after the host has closed the cubit is
                                                                         // dropped.
                                                                         if (auto c = weak.lock(); c && !c->isClosed())
                                                                           c->onMonthDaySelect(day);
                                                                       }}}});
        }
        // Added last for every type, so the time and dates stay below the type's own chooser.
        children.push_back(setFields(ctx, setOf(panel, s), format, withTime, prefix));
        return Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 16,
                      .children = std::move(children)};
      }};
}

// Builds the header and the grid from two sources: the day comes from the widget, so the parent
// decides it, while open_ lives in this state and survives rebuilds of the parent. Picking a day
// therefore leaves the grid open; the header is what toggles it.
Widget RepeatMonthDaySectionState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const int selected = widget().selectedDay;
  auto onSelect = widget().onSelect;
  // The tap handler may run after this state has been disposed, so it goes through a weak handle
  // instead of this.
  auto self = weakHandle(this);
  Widget header = CustomInkWell{
      .key = ValueKey<std::string>("repeat-month-header"),
      .onTap = [self] {
        // Both checks are needed: the handle may be dead, or the state may still exist but no
        // longer be in the tree, where setState must not be called.
        if (auto s = self.lock(); s && s->mounted()) s->setState([&] { s->open_ = !s->open_; });
      },
      .padding = EdgeInsets::symmetric(12, 12),
      .color = colors.fieldBackgroundColor,
      .borderRadius = BorderRadius::circular(12),
      .child = Row{.spacing = 10,
                   .children = {Icon{.icon = IconData{kCalendarIcon}, .size = 18, .color = colors.textColor},
                                Expanded{.child = Text{.data = monthDayHeaderText(selected),
                                                       .style = poppinsMedium14(context).merge({.color = colors.textColor})}},
                                AnimatedRotation{.turns = open_ ? 0.5 : 0.0,
                                                 .duration = kOpenDuration,
                                                 .curve = Curves::easeInOut,
                                                 .child = Icon{.icon = IconData{icon_points::kExpandMore}, .color = colors.textColor}}}}};
  // Stays empty while closed, so the day numbers are not in the tree at all and cannot be tapped;
  // the empty column is what gives the closed grid its zero height.
  std::vector<Widget> rows;
  if (open_) {
    // Each pass makes one row of seven, starting at 1, 8, 15, 22 and 29, which gives five rows.
    for (int first = 1; first <= 31; first += 7) {
      std::vector<Widget> cells;
      for (int day = first; day < first + 7; ++day) {
        // The last row runs from 29 to 35, so 32 to 35 become four blank cells. They take the same
        // share of the width as real days; without them 29, 30 and 31 would spread over the whole
        // row and leave their columns.
        if (day > 31) {
          cells.push_back(Expanded{.child = SizedBox{.height = 36}});
          continue;
        }
        // A selectedDay outside 1 to 31 matches no cell, so nothing is highlighted.
        const bool isSelected = day == selected;
        cells.push_back(Expanded{
            .child = Center{.child = Semantics{
                                .label = "Day " + std::to_string(day),
                                .child = CustomInkWell{
                                    .key = ValueKey<std::string>("repeat-month-day-" + std::to_string(day)),
                                    .onTap = [onSelect, day] {
                                      // The day is captured by value, because the loop variable
                                      // has moved on by the time of the tap. Without an onSelect
                                      // the tap has no effect.
                                      if (onSelect) onSelect(day);
                                    },
                                    .width = 36,
                                    .height = 36,
                                    .alignment = Alignment::center(),
                                    .color = isSelected ? std::optional<Color>(kAccentBlue) : std::nullopt,
                                    .shape = BoxShape::circle,
                                    .child = Text{.data = std::to_string(day),
                                                  .style = poppinsMedium14(context).merge(
                                                      {.color = isSelected ? Colors::white : colors.textColor})}}}}});
      }
      rows.push_back(Row{.children = std::move(cells)});
    }
  }
  // Fades the grid while the AnimatedSize around it below adjusts the height, so the content under
  // the section slides instead of jumping.
  Widget grid = AnimatedOpacity{.opacity = open_ ? 1.0 : 0.0,
                                .duration = kOpenDuration,
                                .curve = Curves::easeInOut,
                                .child = Column{.mainAxisSize = MainAxisSize::min,
                                                .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                .spacing = 4,
                                                .children = std::move(rows)}};
  // The header sits outside the animated box, so it stays visible and tappable whether the grid is
  // open or closed.
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = {header, AnimatedSize{.duration = kOpenDuration, .curve = Curves::easeInOut, .child = grid}}};
}

}  // namespace plannora
