/*
 * Turns the colours, width and radius into CSS border and background properties of the node, and
 * records the outline's colour as a prop.
 */
#include "lib/design/widgets/parent_portal/dashed_outline.h"

#include "platform/ui/css.h"
#include "platform/ui/render_element.h"

namespace plannora {

void DashedOutline::describe(ui::NodeDescription& d) const {
  d.childFills();
  d.css("border", ui::css::px(width) + " dashed " + color.css());
  d.css("border-radius", ui::css::px(radius));
  d.css("background-color", fill.css());
  d.prop("outline", "dashed " + color.hex());
}

}  // namespace plannora
