#pragma once
// ScreenUnits: the screen-scaled units every size is written in. Designs are drawn for a
// 393 x 852 phone; on another phone `w` scales by the width ratio, `h` by the height ratio,
// and `r` (radii) and `sp` (text) by the smaller of the two. A tablet (a screen whose
// diagonal exceeds 1100 logical pixels) is its own design size, so nothing scales.
//
//   const ScreenUnits units = ScreenUnits::of(context);
//   SizedBox{.width = units.w(12), .height = units.h(45)};
//
// Lifetime: a plain value. Threading: UI loop for of(); the rest is pure.
#include "platform/ui/build_context.h"
#include "platform/ui/geometry.h"

namespace plannora {

struct ScreenUnits {
  static constexpr ui::Size kDesignSize{393, 852};
  static constexpr double kTabletDiagonal = 1100;

  double scaleWidth = 1;
  double scaleHeight = 1;

  // The units of a screen of that logical size.
  static ScreenUnits forScreen(ui::Size screen);
  // The units of the ambient screen (its MediaQuery; unscaled when there is none). A widget
  // that calls this rebuilds when the screen size changes.
  static ScreenUnits of(ui::BuildContext& context);
  // Whether the screen's diagonal is longer than 1100 logical pixels.
  static bool isTablet(ui::Size screen);
  // Whether the ambient screen (its MediaQuery) is a tablet; a phone when there is none.
  static bool isTablet(ui::BuildContext& context);

  double w(double designWidth) const { return designWidth * scaleWidth; }
  double h(double designHeight) const { return designHeight * scaleHeight; }
  double r(double designRadius) const { return designRadius * minScale(); }
  double sp(double designFontSize) const { return designFontSize * minScale(); }
  double minScale() const { return scaleWidth < scaleHeight ? scaleWidth : scaleHeight; }
  bool operator==(const ScreenUnits&) const = default;
};

}  // namespace plannora
