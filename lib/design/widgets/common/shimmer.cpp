#include "lib/design/widgets/common/shimmer.h"

#include <algorithm>

#include "platform/ui/container.h"

namespace plannora {

using namespace ui;

namespace {

ui::Color scaledAlpha(ui::Color c, double factor) {
  return c.withAlpha(static_cast<int>(std::clamp(c.alpha() * factor, 0.0, 255.0) + 0.5));
}

}  // namespace

double ShimmerState::phase() const {
  const std::int64_t period = std::chrono::duration_cast<std::chrono::microseconds>(widget().period).count();
  if (period <= 0) return 0;
  return static_cast<double>((clock().nowMicros() - startMicros_) % period) / static_cast<double>(period);
}

void ShimmerState::initState() {
  startMicros_ = clock().nowMicros();
  controller_ = std::make_unique<AnimationController>(widget().period);
  controller_->addListener([weak = weakHandle(this)] {
    if (auto self = weak.lock(); self && self->mounted()) self->setState();
  });
  controller_->repeat();
}

void ShimmerState::dispose() {
  if (controller_) controller_->stop();
  controller_.reset();
}

Widget ShimmerState::build(BuildContext&) {
  const Shimmer& w = widget();
  return ShimmerScope{.phase = phase(), .baseColor = w.baseColor, .highlightColor = w.highlightColor, .child = w.child};
}

LinearGradient shimmerGradient(double phase, ui::Color base, ui::Color highlight, ui::Color color) {
  // The band is 0.3 of the box wide; its centre runs from one band-width left of the box to
  // one band-width right of it, so it enters and leaves fully. Stops outside 0..1 are fine:
  // they place the band partly or wholly off the box.
  constexpr double kHalfBand = 0.15;
  const double centre = -2 * kHalfBand + phase * (1 + 4 * kHalfBand);
  const double strength = color.alpha() / 255.0;
  const ui::Color b = scaledAlpha(base, strength), h = scaledAlpha(highlight, strength);
  return LinearGradient{.colors = {b, b, h, b, b},
                        .stops = {0, centre - kHalfBand, centre, centre + kHalfBand, 1}};
}

Widget ShimmerBox::build(BuildContext& context) const {
  BoxDecoration decoration{.color = color, .borderRadius = BorderRadius::circular(radius)};
  if (const ShimmerScope* scope = context.dependOnInheritedWidgetOfExactType<ShimmerScope>()) {
    decoration.color.reset();
    decoration.gradient = shimmerGradient(scope->phase, scope->baseColor, scope->highlightColor, color);
  }
  return Container{.decoration = decoration, .width = width, .height = height};
}

Widget shimmer(Widget child) {
  const ui::Color grey{0xFF383838};
  return Shimmer{.baseColor = grey.withOpacity(0.5), .highlightColor = grey, .child = std::move(child)};
}

}  // namespace plannora
