/*
 * Builds two kinds of tappable list row, an add button and an item with a forward arrow, on one
 * shared outlined frame. Each build method puts together its own content and passes it with a tap
 * handler to `outlinedRow`, then wraps the result in Semantics carrying the label.
 */
#include "lib/design/widgets/other/custom_list_rows.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

const IconData kAddIcon{.codePoint = ui::material_icons::kAdd};               // "add"
const IconData kForwardArrowIcon{.codePoint = ui::material_icons::kArrowForwardIos};      // "arrow_forward_ios"

// Holds the border, padding, corner radius and bounce for both rows, so a change here alters the
// two together. Padding and radius are scaled to the screen.
Widget outlinedRow(BuildContext& context, std::function<void()> onTap, Widget content) {
  const ScreenUnits units = ScreenUnits::of(context);
  return CustomInkWell{.onTap = std::move(onTap),
                       .padding = EdgeInsets::symmetric(units.w(13), units.h(14)),
                       .alignment = Alignment::center(),
                       .borderColor = kAccentColor,
                       .borderRadius = kRadiusAll(units.r(10)),
                       .bounce = true,
                       .child = std::move(content)};
}

}  // namespace

Widget CustomListAddButton::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const Color secondary = newDesignSystemColor(context).secondaryTextColor;
  std::vector<Widget> row{Text{.data = label, .style = poppinsRegular15(context).merge({.color = secondary.withOpacity(0.4)})}};
  // With the icon, the Spacer takes the free width and pushes label and icon to opposite ends.
  // Without it the label is alone and the row's centre alignment places it in the middle.
  if (showIcon) {
    row.push_back(Spacer{});
    row.push_back(Icon{.icon = kAddIcon, .color = isDisabled ? secondary.withOpacity(0.3) : secondary});
  }
  // A disabled button still reacts to taps, but through `onDisabledTap`; only its semantics and
  // the paler icon mark it as disabled. The label is drawn at 0.4 opacity in both states.
  std::function<void()> tap = isDisabled ? onDisabledTap : onTap;
  // The 5 unit gap sits outside the Semantics and the ink well, so it is not part of the tap area.
  // Stretch makes the outlined row fill the column's width.
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {SizedBox{.height = units.h(5)},
                             Semantics{.label = label,
                                       .enabled = !isDisabled,
                                       .child = outlinedRow(context, std::move(tap),
                                                            Row{.mainAxisAlignment = MainAxisAlignment::center,
                                                                .children = std::move(row)})}}};
}

// Expanded gives the label the width left beside the arrow, so long text wraps to a second line
// and then ends in an ellipsis while the arrow stays at the end.
Widget CustomListBoxItem::build(BuildContext& context) const {
  const NewDesignSystemColors& colors = newDesignSystemColor(context);
  return Semantics{.label = label,
                   .child = outlinedRow(context, onTap,
                                        Row{.children = {Expanded{.child = Text{.data = label,
                                                                                .style = poppinsRegular15(context).merge({.color = colors.textColor}),
                                                                                .maxLines = 2,
                                                                                .overflow = TextOverflow::ellipsis}},
                                                         Icon{.icon = kForwardArrowIcon, .size = 14, .color = colors.secondaryTextColor}}})};
}

}  // namespace plannora
