/*
 * Draws a row of equal dots and lays one more, in the active colour, over it. The upper dot is
 * moved by a left padding of activeIndex times dot size plus spacing, so with the defaults index 2
 * gives 2 * (8 + 8) = 32. A new index changes the end of the tween, which then animates the
 * padding.
 */
#include "lib/design/widgets/other/worm_dots_indicator.h"

#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/flex.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/stack.h"

namespace plannora {

using namespace ui;

Widget WormDotsIndicator::build(BuildContext&) const {
  auto dot = [&](Color color) -> Widget {
    // The default radius of 16 is more than half of the 8 wide dot, so the box is drawn as a full
    // circle.
    return Container{.decoration = BoxDecoration{.color = color, .borderRadius = BorderRadius::circular(radius)},
                     .width = dotSize,
                     .height = dotSize};
  };
  std::vector<Widget> dots;
  for (int i = 0; i < count; ++i) dots.push_back(dot(dotColor));
  // The index is not checked against count; one at or past it puts the active dot to the right of
  // the row.
  return Stack{.alignment = Alignment::centerLeft(),
               .children = {Row{.mainAxisSize = MainAxisSize::min, .spacing = spacing, .children = std::move(dots)},
                            TweenAnimationBuilder{.key = ValueKey("activeDot"),
                                                  .end = activeIndex * (dotSize + spacing),
                                                  .duration = std::chrono::milliseconds(300),
                                                  .curve = Curves::easeInOut,
                                                  .builder = [](BuildContext&, double left, const Widget& active) -> Widget {
                                                    return Padding{.padding = EdgeInsets{left, 0, 0, 0}, .child = active};
                                                  },
                                                  .child = dot(activeDotColor)}}};
}

}  // namespace plannora
