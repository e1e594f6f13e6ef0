#pragma once
// ButtonSurface: the tappable box every design-system button is drawn on. It is the app's one
// tappable surface, CustomInkWell (same splash, same BouncingContainer press bounce), with the
// content centred, the margin outside the tappable area, and a semantics node that reports a
// button, enabled or not. Without onTap it is drawn but reacts to nothing and does not
// bounce. ButtonLoader is the small spinning ring a loading button shows in place of its
// label (key "buttonLoader").
//
//   ButtonSurface{.onTap = save, .height = 45, .decoration = {...}, .child = label}
//
// Threading: UI loop only.
#include <functional>
#include <optional>

#include "platform/ui/box_decoration.h"
#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ButtonSurface {
  ui::Key key;
  std::function<void()> onTap;
  std::optional<double> width, height;
  ui::EdgeInsets padding, margin;
  ui::BoxDecoration decoration;
  std::optional<ui::Color> splashColor;
  bool bounce = true;
  ui::Widget child;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ButtonLoader {
  ui::Key key;
  std::optional<ui::Color> color;  // the theme's primary colour when absent
  double size = 20;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
