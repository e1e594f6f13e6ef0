/*
 * Lays out the row of dots from the widget's two values on each build and leaves the movement to
 * AnimatedContainer: when a rebuild gives a dot a new width, colour or corner, the container runs
 * from the old look to the new one.
 */
#include "lib/design/widgets/other/page_indicator.h"

#include "lib/design/dimensions.h"
#include "lib/design/screen_units.h"
#include "platform/ui/curves.h"
#include "platform/ui/flex.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/semantics.h"

namespace plannora {

using namespace ui;

Widget PageIndicatorState::build(BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  const PageIndicator& w = widget();
  std::vector<Widget> dots;
  // A pageCount of 0 skips the loop and gives an empty row.
  for (int i = 0; i < w.pageCount; ++i) {
    // An index outside 0 to pageCount - 1 matches no dot, so all come out small and grey.
    const bool current = i == w.currentIndex;
    // Labels count from 1: index 0 reads "Page 1".
    dots.push_back(Semantics{
        .label = "Page " + std::to_string(i + 1),
        .selected = current,
        .child = AnimatedContainer{.decoration = BoxDecoration{.color = current ? PageIndicator::kCurrentColor : PageIndicator::kOtherColor,
                                                               .borderRadius = current ? kRadiusAll(units.r(50), 0.5)
                                                                                       : BorderRadius::circular(units.r(50))},
                                   .width = current ? units.w(20) : units.w(8),
                                   .height = units.h(8),
                                   .margin = EdgeInsets{0, 0, units.w(5), 0},
                                   .duration = std::chrono::milliseconds(300),
                                   .curve = Curves::easeInOut}});
  }
  return Row{.mainAxisAlignment = MainAxisAlignment::start, .children = std::move(dots)};
}

}  // namespace plannora
