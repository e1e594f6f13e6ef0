#include "lib/design/widgets/common/loading_placeholders.h"

#include "lib/design/dimensions.h"
#include "lib/design/screen_units.h"
#include "lib/design/spacing.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/shimmer.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/scroll_views.h"

namespace plannora {

using namespace ui;

namespace {

// One placeholder bar under the standard shimmer.
Widget bar(const ScreenUnits& u, std::optional<double> width, double height) {
  // The radius is the same scaled 7 for all bars. A placeholder that needs another radius or
  // colour calls shimmer itself, as ICalItemShimmer does.
  return shimmer(ShimmerBox{.width = width, .height = height, .radius = u.r(7)});
}

// `items` with `gap` between them, along a list's axis.
std::vector<Widget> spaced(std::vector<Widget> items, double gap) {
  std::vector<Widget> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The gap goes before each item but the first, so none trails at the end: 5 items give 4 gaps
    // and 9 widgets, and an empty list stays empty. The gap has a width but no height, so it
    // separates items only along a horizontal axis.
    if (i > 0) out.push_back(SizedBox{.width = gap});
    // Moving is fine because the vector was taken by value and is not read again.
    out.push_back(std::move(items[i]));
  }
  return out;
}

}  // namespace

// The height is fixed, so the bars must fit in it. In design units, 115 less twice 7 of padding
// leaves 101, while bars and gaps take 15 + 10 + 15 + 20 + 15 = 75. Centring puts the remaining 26
// half above and half below. A further bar has to come out of that 26.
Widget GenericShimmerListItem::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const GenericThemeData& generic = genericThemeData(context);
  return Container{
      .padding = EdgeInsets::symmetric(u.w(20), u.h(7)),
      // The generic group's shimmer colours are the card and (at 30 %) its shadow.
      .decoration = BoxDecoration{.color = generic.shimmerBaseColor,
                                  .borderRadius = kRadiusAll(u.r(10)),
                                  .boxShadow = {BoxShadow{.color = generic.shimmerHighlightColor.withOpacity(0.3),
                                                          .blurRadius = 7,
                                                          .spreadRadius = 2.5}}},
      .height = u.h(115),
      .child = Column{.mainAxisAlignment = MainAxisAlignment::center,
                      .crossAxisAlignment = CrossAxisAlignment::start,
                      .children = {bar(u, u.w(140), u.h(15)), SizedBox{.height = u.h(10)}, bar(u, u.w(100), u.h(15)),
                                   SizedBox{.height = u.h(20)},
                                   Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                       .children = {bar(u, u.w(70), u.h(15)), bar(u, u.w(35), u.h(15))}}}}};
}

// The spacing of 12 is a plain value and does not scale, unlike the measures inside the items.
Widget GenericListItemShimmer::build(BuildContext&) const {
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 12,
                .children = {GenericShimmerListItem{}, GenericShimmerListItem{}}};
}

Widget HomePageShimmer::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  std::vector<Widget> chips;
  // Five chips of 80 with four gaps of 5 come to 420 design units. Their height of 40 is repeated
  // on the strip that holds them, so change the two together.
  for (int i = 0; i < 5; ++i) chips.push_back(bar(u, u.w(80), u.h(40)));
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .children = {SizedBox{.height = u.h(100)}, bar(u, u.w(150), u.h(20)), SizedBox{.height = u.h(10)},
                             bar(u, u.w(100), u.h(20)), SizedBox{.height = u.h(10)}, bar(u, u.w(160), u.h(20)),
                             SizedBox{.height = u.h(15)},
                             // A strip that never scrolls: the chips beyond the screen's edge are cut.
                             SizedBox{.height = u.h(40),
                                      .child = ListView{.scrollDirection = Axis::horizontal,
                                                        .physics = ScrollPhysics::never,
                                                        .children = spaced(std::move(chips), u.w(5))}},
                             SizedBox{.height = u.h(15)}}};
}

Widget ICalItemShimmer::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  // The infinite width asks for all the room the parent offers, so this needs a parent with a
  // bounded width.
  return shimmer(ShimmerBox{.width = kInfinity, .height = u.h(40), .radius = u.r(5), .color = Colors::black.withOpacity(0.1)});
}

// Mixes three kinds of measure: the 120 by 30 and 146 by 146 bars are fixed, the two below them
// are shares of the available width (160 and 200 when it is 400), and the rest scales with the
// screen.
Widget ProfilePageShimmer::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const double sw = getAvailableWidth(context);
  std::vector<Widget> details;
  // One tall bar and three thin ones of the same width. The heights are design units and are
  // scaled here, while the gap of 10 between them is not.
  for (double height : {38.0, 12.0, 12.0, 12.0}) details.push_back(bar(u, u.w(168), u.h(height)));
  return Column{.mainAxisSize = MainAxisSize::min,
                .children = {bar(u, 120, 30), SizedBox{.height = u.h(24)}, bar(u, 146, 146), SizedBox{.height = u.h(20)},
                             bar(u, 0.4 * sw, u.h(20)), SizedBox{.height = u.h(10)}, bar(u, 0.5 * sw, u.h(20)),
                             SizedBox{.height = u.h(24)},
                             Column{.mainAxisSize = MainAxisSize::min, .spacing = 10, .children = std::move(details)}}};
}

// The adapter lets the box-based placeholder stand directly among the slivers of a scroll view.
Widget ShimmerTypeMapper::getSliverShimmerType() { return SliverToBoxAdapter{.child = GenericListItemShimmer{}}; }

}  // namespace plannora
