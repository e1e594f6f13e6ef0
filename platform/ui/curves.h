// Curves: easing functions from 0..1 to 0..1 (ends fixed), as the design system names them.
#pragma once

#include <functional>

namespace plannora::ui {

class Curve {
 public:
  Curve() : fn_([](double t) { return t; }) {}
  explicit Curve(std::function<double(double)> fn) : fn_(std::move(fn)) {}
  double transform(double t) const;
  // The same curve run backwards in time (for reverse animations that should mirror).
  Curve flipped() const;

 private:
  std::function<double(double)> fn_;
};

// A cubic Bézier from (0,0) to (1,1) with control points (a,b) and (c,d), like CSS.
Curve cubic(double a, double b, double c, double d);

namespace Curves {
extern const Curve linear;
extern const Curve ease;
extern const Curve easeIn;
extern const Curve easeOut;
extern const Curve easeInOut;       // cubic(0.42, 0, 0.58, 1)
extern const Curve easeOutCubic;
extern const Curve easeInOutCubic;
extern const Curve fastOutSlowIn;
extern const Curve decelerate;
extern const Curve bounceOut;
}  // namespace Curves

}  // namespace plannora::ui
