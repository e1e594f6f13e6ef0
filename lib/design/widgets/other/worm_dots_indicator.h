#pragma once
// WormDotsIndicator: a row of `count` small dots with the active one slid over the dot at
// `activeIndex` (the tutorial bubble's page dots). When the index changes, the active dot
// moves to its new place over 300 ms, easing in and out.
//
//   WormDotsIndicator{.count = 4, .activeIndex = 1}
//
// Threading: UI loop only.
#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

struct WormDotsIndicator {
  ui::Key key;
  int count = 0;
  int activeIndex = 0;
  double dotSize = 8;
  double spacing = 8;
  double radius = 16;
  ui::Color dotColor{0xFFDFE2E8};
  ui::Color activeDotColor{0xFF6F7380};
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
