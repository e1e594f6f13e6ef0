/*
 * Builds thin horizontal rules from one-pixel-high containers, and an "Or" row that sets a
 * CustomDivider on each side of its text.
 */
#include "lib/design/widgets/other/custom_dividers.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget CustomDivider::build(BuildContext&) const {
  return Padding{.padding = padding, .child = Container{.color = color, .width = kInfinity, .height = 1}};
}

// The gap here is the container's margin, which lies outside the coloured line.
Widget CustomDivider2::build(BuildContext&) const {
  return Container{.color = kColor, .width = kInfinity, .height = 1, .margin = margin};
}

Widget CustomOrWidget::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const Color rule = getStartedTheme(context).separatorTextColor.withOpacity(0.6);
  // Both rules are Expanded, so they share the leftover width equally and keep "Or" centred.
  return Row{.children = {Expanded{.child = CustomDivider{.color = rule}}, SizedBox{.width = units.w(17)},
                          Text{.data = "Or", .style = poppinsBold15(context)}, SizedBox{.width = units.w(17)},
                          Expanded{.child = CustomDivider{.color = rule}}}};
}

}  // namespace plannora
