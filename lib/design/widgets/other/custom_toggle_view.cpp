/*
 * Builds a stateless row: Expanded gives the fixed label all the width the switch leaves, which
 * puts the switch at the end, and onChanged goes straight to the switch, so a toggle lasts only if
 * the owner rebuilds with the new value.
 */
#include "lib/design/widgets/other/custom_toggle_view.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_constants.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"

namespace plannora {

using namespace ui;

Widget CustomToggleView::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  return Padding{.padding = EdgeInsets::symmetric(units.w(16), units.h(8)),
                 .child = Row{.children = {Expanded{.child = Text{.data = "Alert Sound", .style = poppinsBold14(context)}},
                                           Switch{.value = value, .onChanged = onChanged, .activeColor = kAccentColor}}}};
}

}  // namespace plannora
