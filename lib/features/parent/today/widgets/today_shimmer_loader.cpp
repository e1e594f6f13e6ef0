/*
 * Draws the placeholder layouts for the Today tab. The rows below the bar come from one shared
 * helper, so both loaders show the same content, and each build applies the shimmer effect once
 * around everything it shows.
 */
#include "lib/features/parent/today/widgets/today_shimmer_loader.h"

#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/common/shimmer.h"
#include "lib/features/parent/today/widgets/today_app_bar.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"

namespace plannora {

using namespace ui;

namespace {

Widget shimmerBox(double width, double height, double radius = 8) {
  return ShimmerBox{.width = width, .height = height, .radius = radius, .color = Color{0x2615264A}};
}

// Sets no width and leaves it to the box's default, unlike shimmerBox, which fixes both sides.
Widget fullWidth(double height, double radius) {
  return ShimmerBox{.height = height, .radius = radius, .color = Color{0x1A15264A}};
}

// Returns plain boxes without the effect, since the callers add it. The column's spacing of 10
// also applies around the SizedBoxes, so the gap before the tall card is 10 + 12 + 10 = 32.
Widget content() {
  std::vector<Widget> rows{shimmerBox(220, 28), shimmerBox(180, 14), SizedBox{.height = 12}, fullWidth(190, 18), SizedBox{.height = 8},
                           shimmerBox(110, 12)};
  for (int i = 0; i < 3; ++i) rows.push_back(fullWidth(68, 18));
  return Padding{.padding = {16, 16, 16, 0},
                 .child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 10, .children = std::move(rows)}};
}

}  // namespace

Widget TodayContentShimmer::build(BuildContext&) const {
  return Semantics{.label = "Loading", .child = shimmer(content())};
}

// Takes its height from the real bar's constant, so content does not jump vertically when the bar
// replaces it. The 36 by 36 box with radius 18 is a circle of the avatar's size.
Widget TodayShimmerLoader::build(BuildContext&) const {
  Widget bar = Padding{.padding = EdgeInsets::symmetric(16, 0),
                       .child = SizedBox{.height = kTodayToolbarHeight,
                                         .child = Row{.children = {shimmerBox(200, 40, 20), Spacer{}, shimmerBox(36, 36, 18)}}}};
  return Semantics{.label = "Loading",
                   .child = SafeArea{.bottom = false,
                                     .child = shimmer(Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                             .children = {bar, content()}})}};
}

}  // namespace plannora
