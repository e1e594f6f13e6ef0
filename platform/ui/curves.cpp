/*
 * Evaluates easing functions and defines the shared named curves. Callers go through transform,
 * which handles the ends itself and passes the values between them to the stored function; cubic
 * and flipped build new curves by wrapping such functions.
 */
#include "platform/ui/curves.h"

#include <algorithm>
#include <cmath>

namespace plannora::ui {

double Curve::transform(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  // The ends are returned exactly, so bisection's small leftover error cannot show there.
  if (t == 0.0 || t == 1.0) return t;
  return fn_(t);
}

Curve Curve::flipped() const {
  // Copied, so the new curve does not depend on this one's lifetime.
  auto fn = fn_;
  return Curve([fn](double t) { return 1.0 - fn(1.0 - t); });
}

Curve cubic(double a, double b, double c, double d) {
  return Curve([=](double t) {
    auto bezier = [](double p1, double p2, double m) {
      return 3 * p1 * (1 - m) * (1 - m) * m + 3 * p2 * (1 - m) * m * m + m * m * m;
    };
    // Find m with x(m) = t by bisection, then return y(m).
    double lo = 0, hi = 1;
    // Forty halvings narrow m to 2^-40. This relies on x rising with m, which holds for a and c
    // within 0..1.
    for (int i = 0; i < 40; ++i) {
      double mid = (lo + hi) / 2;
      (bezier(a, c, mid) < t ? lo : hi) = mid;
    }
    return bezier(b, d, (lo + hi) / 2);
  });
}

namespace Curves {
const Curve linear;
const Curve ease = cubic(0.25, 0.1, 0.25, 1.0);
const Curve easeIn = cubic(0.42, 0, 1, 1);
const Curve easeOut = cubic(0, 0, 0.58, 1);
const Curve easeInOut = cubic(0.42, 0, 0.58, 1);
const Curve easeOutCubic = cubic(0.215, 0.61, 0.355, 1);
const Curve easeInOutCubic = cubic(0.645, 0.045, 0.355, 1);
const Curve fastOutSlowIn = cubic(0.4, 0, 0.2, 1);
const Curve decelerate([](double t) { return 1 - (1 - t) * (1 - t); });
// Four parabolas that meet at 1: at t = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75.
const Curve bounceOut([](double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
});
}  // namespace Curves

}  // namespace plannora::ui
