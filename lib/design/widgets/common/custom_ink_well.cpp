/*
 * Builds a decorated container inside an ink well, which handles the tap, and optionally wraps
 * both in the press animation.
 */
#include "lib/design/widgets/common/custom_ink_well.h"

#include "lib/design/widgets/common/bouncing_container.h"
#include "platform/ui/container.h"
#include "platform/ui/ink_well.h"

namespace plannora {

using namespace ui;

Widget CustomInkWell::build(BuildContext&) const {
  BoxDecoration decoration{.color = color, .gradient = gradient, .borderRadius = borderRadius, .boxShadow = boxShadow,
                           .shape = shape};
  // A complete border wins: borderColor and borderWidth are then ignored. With neither border nor
  // borderColor the decoration has none.
  if (border) decoration.border = border;
  else if (borderColor) decoration.border = Border::all(*borderColor, borderWidth);
  Widget surface = InkWell{.onTap = onTap,
                           .splashColor = splashColor,
                           .borderRadius = borderRadius,
                           .child = Container{.alignment = alignment,
                                              .padding = padding,
                                              .decoration = decoration,
                                              .width = width,
                                              .height = height,
                                              .margin = margin,
                                              .child = child}};
  if (!bounce) return surface;
  // An empty onTap turns the animation off but keeps the wrapper, so the tree has the same shape
  // with and without a handler.
  return BouncingContainer{.enabled = onTap != nullptr, .child = surface};
}

}  // namespace plannora
