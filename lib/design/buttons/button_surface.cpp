/*
 * Composes the shared button box from the inside out: the ink well draws and handles taps, a
 * semantics node describes it, and an optional margin goes around both. The loader is a separate
 * widget that callers pass as the child in place of a label.
 */
#include "lib/design/buttons/button_surface.h"

#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/theme.h"

namespace plannora {

// The decoration is handed over field by field, so a field of it takes effect only if it is listed
// here.
ui::Widget ButtonSurface::build(ui::BuildContext&) const {
  ui::Widget tappable = CustomInkWell{.onTap = onTap,
                                      .width = width,
                                      .height = height,
                                      .padding = padding,
                                      .alignment = ui::Alignment::center(),
                                      .color = decoration.color,
                                      .gradient = decoration.gradient,
                                      .border = decoration.border,
                                      .borderRadius = decoration.borderRadius,
                                      .shape = decoration.shape,
                                      .boxShadow = decoration.boxShadow,
                                      .splashColor = splashColor,
                                      .bounce = bounce,
                                      .child = child};
  // Enabled is derived from whether onTap holds a function, so callers disable a button by passing
  // an empty one.
  ui::Widget semantic = ui::Semantics{.role = ui::SemanticsRole::button,
                                      .enabled = static_cast<bool>(onTap),
                                      .child = std::move(tappable)};
  // The margin wraps the semantics node, which keeps it out of both the tappable area and the
  // reported button. A zero margin adds no extra widget.
  if (margin == ui::EdgeInsets{}) return semantic;
  return ui::Padding{.padding = margin, .child = std::move(semantic)};
}

// The Center lets the ring keep its own size when the button's box is larger.
ui::Widget ButtonLoader::build(ui::BuildContext& context) const {
  return ui::Center{.child = ui::CircularProgressIndicator{.key = ui::ValueKey("buttonLoader"),
                                                          .strokeWidth = 2,
                                                          .color = color.value_or(ui::Theme::of(context).primaryColor),
                                                          .size = size}};
}

}  // namespace plannora
