/*
 * Paints a rounded, outlined box over all the room its parent gives: CustomShape hands its colours
 * and radius to RenderCustomButton, whose expanded, childless Container draws fill and border from
 * one decoration, so both share the corner radius.
 */
#include "lib/design/widgets/other/custom_shape.h"

#include "platform/ui/container.h"
#include "platform/ui/layout_boxes.h"

namespace plannora {

ui::Widget RenderCustomButton::build(ui::BuildContext&) const {
  return ui::SizedBox::expand(ui::Container{.decoration = ui::BoxDecoration{.color = fillColor,
                                                                            .border = ui::Border::all(borderColor, 1),
                                                                            .borderRadius = ui::BorderRadius::circular(radius)}});
}

ui::Widget CustomShape::build(ui::BuildContext&) const {
  return RenderCustomButton{.fillColor = fillColor, .borderColor = borderColor, .radius = radius};
}

}  // namespace plannora
