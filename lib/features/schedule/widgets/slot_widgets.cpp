/*
 * Supplies the small pieces from which the editors build a class's time slots: headings, cards,
 * links, weekday chips and the pair of time pickers. Each widget reads its styles or sizes from
 * the context as it is built, and none keeps state. For weekdays, slotWeekdayChips() gives the
 * chips in display order and slotTickedChips() then picks out those whose days are saved.
 */
#include "lib/features/schedule/widgets/slot_widgets.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/schedule/class_form/class_form_rules.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget slotHeader(BuildContext& context, const std::string& title) {
  return Text{.data = title, .style = poppinsSemiBold11(context).merge({.color = newDesignSystemColor(context).textColor})};
}

// Padding and corner radius scale with the screen, while the gap of 10 between children is fixed.
// The card is only as tall as its children and stretches them to its full width.
Widget slotCard(BuildContext& context, std::vector<Widget> children) {
  const ScreenUnits units = ScreenUnits::of(context);
  const auto& colors = newDesignSystemColor(context);
  return Container{.padding = EdgeInsets::all(units.w(12)),
                   .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(units.r(12))},
                   .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 10, .children = std::move(children)}};
}

Widget slotLinkButton(BuildContext& context, const std::string& label, std::function<void()> onTap, Key key) {
  // The link colour is a constant and not taken from the theme, so it is the same in light and
  // dark.
  return CustomInkWell{.key = std::move(key),
                       .onTap = std::move(onTap),
                       .child = Text{.data = label, .style = poppinsMedium14(context).merge({.color = Color{0xFF0093F4}})}};
}

Widget slotTitleRow(BuildContext& context, const std::string& title, std::function<void()> onRemove, Key removeKey) {
  // The expanded title takes all the width left over, which pushes "Remove" to the far end of the
  // row.
  std::vector<Widget> children{Expanded{.child = slotHeader(context, title)}};
  // An empty onRemove means that this slot cannot be removed: the link is left out and removeKey
  // goes unused.
  if (onRemove) children.push_back(slotLinkButton(context, "Remove", std::move(onRemove), std::move(removeKey)));
  return Row{.children = std::move(children)};
}

Widget weekRotationNote(BuildContext& context) {
  return Text{.data = " Set which days this class meets in each rotation week. Weeks cycle automatically. ",
              .style = poppinsRegular12(context).merge({.color = newDesignSystemColor(context).textColor.withOpacity(0.7)})};
}

std::vector<DayOfWeekModel> slotWeekdayChips(const GlobalSettingsData& settings) {
  // A first day of none means that the user has set no preference, and Monday is used instead. Any
  // other value is passed on as it is.
  return orderedDayOfWeekListV3(settings.firstDay.value == DayOfWeekEnum::none ? DayOfWeekEnum::mon : settings.firstDay.value);
}

// The result follows the order of the chips, not of the saved days: with chips starting on Monday,
// days of WED and MON give Monday, then Wednesday. A day saved twice ticks its chip once, a name
// that matches no chip is ignored, and an empty list ticks nothing.
std::vector<DayOfWeekModel> slotTickedChips(const std::vector<DayOfWeekModel>& chips, const std::vector<std::string>& days) {
  std::vector<DayOfWeekModel> out;
  for (const auto& chip : chips)
    if (std::find(days.begin(), days.end(), std::string(wireString(chip.value))) != days.end()) out.push_back(chip);
  return out;
}

// Both pickers share the width equally and show times in the same format. The caller holds the two
// values and learns of changes through onStart and onEnd.
Widget slotTimePair(BuildContext& context, std::optional<DateTime> start, std::optional<DateTime> end, TimeFormatEnum timeFormat,
                    std::function<void(const DateTime&)> onStart, std::function<void(const DateTime&)> onEnd,
                    const std::string& keyPrefix) {
  const ScreenUnits units = ScreenUnits::of(context);
  // Captures nothing, so each validator can carry its own copy after this function has returned.
  auto message = [](const std::optional<std::string>& m) { return m.value_or(std::string()); };
  // The prefix tells several pairs on one screen apart: "slot1" gives the keys "slot1-starts" and
  // "slot1-ends". Two pairs with the same prefix would share their keys.
  return Row{.spacing = units.w(12),
             .children = {Expanded{.child = CustomTimePickerViewV3{
                                       .key = ValueKey<std::string>(keyPrefix + "-starts"),
                                       .label = "STARTS",
                                       .placeholder = "Add time",
                                       .value = start,
                                       .onChanged = std::move(onStart),
                                       .timeFormat = timeFormat,
                                       .validator = [message](const PickerValue& v) { return message(class_form_check::startTime(v)); }}},
                          Expanded{.child = CustomTimePickerViewV3{
                                       .key = ValueKey<std::string>(keyPrefix + "-ends"),
                                       .label = "ENDS",
                                       .placeholder = "Add time",
                                       .value = end,
                                       .onChanged = std::move(onEnd),
                                       .timeFormat = timeFormat,
                                       .validator = [message, start](const PickerValue& v) {
                                         // Checks the end against the start as it was when the
                                         // pair was built. After the start changes, the pair must
                                         // be built again with the new value, or the end is still
                                         // measured against the old one.
                                         return message(class_form_check::endTime(start, v));
                                       }}}}};
}

}  // namespace plannora
