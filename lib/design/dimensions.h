#pragma once
// The design system's corner radii and named shadows.
//
// Radii are smooth ("squircle") corners: a rounded rectangle whose corners blend into the
// sides; the smoothing factor (0..1) only changes how the corner is drawn.
//
//   BoxDecoration{.borderRadius = kRadiusAll(units.r(12)), .boxShadow = {shadowButton}};
//
// Threading: any.
#include "platform/ui/box_decoration.h"

namespace plannora {

// All four corners with that radius, drawn smooth.
ui::BorderRadius kRadiusAll(double radius, double cornerSmoothing = 0.5);
// Top-left and top-right corners with that radius; bottom corners square.
ui::BorderRadius kRadiusTopLeftRight(double radius);
// Bottom-left and bottom-right corners with that radius; top corners square.
ui::BorderRadius kRadiusBottomLeftRight(double radius);

inline const ui::BoxShadow shadowComplete{ui::Color{0x4C34A853}, {0, 4}, 12, 0};
inline const ui::BoxShadow shadowButton{ui::Color{0x402196F3}, {0, 2}, 8, 0};
inline const ui::BoxShadow shadowEmptyStateBubble{ui::Color{0x591565C0}, {0, 6}, 18, 0};
inline const ui::BoxShadow shadowBlack{ui::Color{0x0A000000}, {0, 2}, 8, 0};

}  // namespace plannora
