#pragma once
// CustomInkWell: the app's tappable box. A container of the given size, margin, alignment and
// decoration (colour or gradient, border, radius, shape, shadows) with `child` inside
// `padding`, under an ink splash; a tap calls onTap. Without onTap it draws its decoration and
// reacts to no tap (and does not bounce). `bounce` adds the press effect (BouncingContainer).
// A border on all sides is drawn when `borderColor` is given (or a complete `border`).
// `splashColor` tints the splash (the toolkit's default when absent); the buttons use it.
// This is the one tappable surface of the design system: the buttons' ButtonSurface is built
// on it.
//
//   CustomInkWell{.onTap = save, .height = 45, .color = kAccentBlue,
//                 .borderRadius = BorderRadius::circular(12), .bounce = true,
//                 .child = Text{.data = "Save"}}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/box_decoration.h"
#include "platform/ui/widget.h"

namespace plannora {

struct CustomInkWell {
  ui::Key key;
  std::function<void()> onTap;
  std::optional<double> width, height;
  ui::EdgeInsets padding, margin;
  std::optional<ui::Alignment> alignment;
  std::optional<ui::Color> color;
  std::optional<ui::Gradient> gradient;
  std::optional<ui::Color> borderColor;
  double borderWidth = 1;
  std::optional<ui::Border> border;
  std::optional<ui::BorderRadius> borderRadius;
  ui::BoxShape shape = ui::BoxShape::rectangle;
  std::vector<ui::BoxShadow> boxShadow;
  std::optional<ui::Color> splashColor;
  bool bounce = false;
  ui::Widget child;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
