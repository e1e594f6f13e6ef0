/*
 * Wraps the child in a padded box whose fill and corners come from the painter's decoration.
 */
#include "lib/design/widgets/other/custom_bubble_view.h"

#include "platform/ui/container.h"

namespace plannora {

ui::BoxDecoration TutorialBubblePainter::decoration() const {
  return {.color = color, .borderRadius = ui::BorderRadius::circular(radius)};
}

ui::Widget CustomBubbleView::build(ui::BuildContext&) const {
  // Infinite width asks for all the parent allows, so the parent must bound it.
  return ui::Container{.padding = padding,
                       .decoration = painter.decoration(),
                       .width = ui::kInfinity,
                       .height = height,
                       .child = child};
}

}  // namespace plannora
