#pragma once
// GlassLayer: frosted glass behind a child: whatever is painted under the layer is blurred and
// its colours lifted, and the child (a translucent surface) is drawn over it. It changes only
// how the page paints (a backdrop filter); layout and hit testing are the child's.
//
//   GlassLayer{.settings = GlassSettings::light(), .borderRadius = BorderRadius::circular(34),
//              .child = translucentSurface}
//
// Lifetime: an immutable widget. Threading: UI loop only.
#include "platform/ui/box_decoration.h"
#include "platform/ui/render_element.h"

namespace plannora {

// How strongly the backdrop is frosted. The standard quality blurs once per frame.
struct GlassSettings {
  double blurSigma = 18;
  double saturation = 1.6;
  static constexpr GlassSettings light() { return {.blurSigma = 18, .saturation = 1.6}; }
  static constexpr GlassSettings dark() { return {.blurSigma = 22, .saturation = 1.3}; }
  bool operator==(const GlassSettings&) const = default;
};

struct GlassLayer {
  ui::Key key;
  GlassSettings settings;
  ui::BorderRadius borderRadius;  // the frosted area's corners (the surface's shape)
  ui::Widget child;
  void describe(ui::NodeDescription& d) const;
};

}  // namespace plannora
