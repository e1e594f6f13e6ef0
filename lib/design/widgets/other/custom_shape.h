#pragma once
// CustomShape: a painted rounded box that fills all the room it is given: a rounded rectangle
// of `radius` filled with fillColor and outlined (1 pixel) in borderColor. It is drawn by
// RenderCustomButton, whose shape is ButtonShape::rectangle.
//
//   Positioned::fill(CustomShape{.fillColor = kAccentColor.withOpacity(0.1),
//                                .borderColor = kAccentColor.withOpacity(0.1), .radius = 12})
//
// Threading: UI loop only.
#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

enum class ButtonShape { rectangle };

// The box that takes the largest size its constraints allow and paints the shape over it:
// first the fill, then the outline, both with the corner radius.
struct RenderCustomButton {
  ui::Key key;
  ui::Color fillColor;
  ui::Color borderColor;
  double radius = 0;
  ButtonShape shape = ButtonShape::rectangle;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomShape {
  ui::Key key;
  ui::Color fillColor;
  ui::Color borderColor;
  double radius = 0;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
