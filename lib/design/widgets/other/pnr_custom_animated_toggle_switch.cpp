/*
 * Turns the option list into a row of tappable segments inside a tinted track. The lit segment is
 * worked out on each build by comparing strings, so the switch stores no selection change of its
 * own. A tap calls onChanged, and the look follows once the owner builds the switch again with
 * another selectedOption.
 */
#include "lib/design/widgets/other/pnr_custom_animated_toggle_switch.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget PNRCustomAnimatedToggleSwitch::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const Color text = newDesignSystemColor(context).textColor;
  std::vector<Widget> segments;
  for (const std::string& option : options) {
    // The match is by text: an option listed twice would light both of its segments, and a tap
    // could not tell them apart.
    const bool selected = option == selectedOption;
    std::function<void()> tap;
    // The callback and the option are copied into the closure because a tap comes after this build
    // has returned. Without an onChanged the tap stays empty, since calling an empty std::function
    // would throw.
    if (onChanged) tap = [cb = onChanged, option] { cb(option); };
    segments.push_back(Expanded{
        .child = Semantics{.label = option,
                           .selected = selected,
                           .child = CustomInkWell{
                               .onTap = tap,
                               .alignment = Alignment::center(),
                               .color = selected ? kAccentColor : Colors::transparent,
                               .borderRadius = kRadiusAll(units.r(11)),
                               .boxShadow = selected ? std::vector<BoxShadow>{{Color{0xFF2196F3}.withOpacity(0.35), {0, 2}, 8, 0}}
                                                     : std::vector<BoxShadow>{},
                               .child = Text{.data = option,
                                             .style = selected ? poppinsSemiBold14(context).merge({.color = Colors::white})
                                                               : poppinsMedium14(context).merge({.color = text}),
                                             .textAlign = TextAlign::center,
                                             .maxLines = 1,
                                             .overflow = TextOverflow::ellipsis}}}});
  }
  // The padding is a fixed 4 while the height is scaled. At scale 1 the stretched segments are 54
  // - 2 * 4 = 46 tall.
  return Container{.padding = EdgeInsets::all(4),
                   .decoration = BoxDecoration{.color = kAccentColor.withOpacity(0.1),
                                               .borderRadius = kRadiusAll(units.r(14))},
                   .height = units.h(54),
                   .child = Row{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                .spacing = units.w(6),
                                .children = std::move(segments)}};
}

}  // namespace plannora
