#include "lib/design/dimensions.h"

namespace plannora {

namespace {

// A corner whose horizontal and vertical radius are both `radius`. The smoothing factor is a
// drawing detail of the smooth shape: any factor above 0 draws the corner smooth.
ui::BorderRadius smoothCorners(ui::Radius topLeft, ui::Radius topRight, ui::Radius bottomRight,
                               ui::Radius bottomLeft, double smoothing) {
  return {topLeft, topRight, bottomRight, bottomLeft, smoothing > 0};
}

}  // namespace

ui::BorderRadius kRadiusAll(double radius, double cornerSmoothing) {
  const ui::Radius r = ui::Radius::circular(radius);
  return smoothCorners(r, r, r, r, cornerSmoothing);
}

ui::BorderRadius kRadiusTopLeftRight(double radius) {
  const ui::Radius r = ui::Radius::circular(radius);
  return smoothCorners(r, r, {}, {}, 0.5);
}

ui::BorderRadius kRadiusBottomLeftRight(double radius) {
  const ui::Radius r = ui::Radius::circular(radius);
  return smoothCorners({}, {}, r, r, 0.5);
}

}  // namespace plannora
