// The loading placeholders' shimmer, frame by frame on the tester's manual clock: the band
// crosses a box once per period and starts over; its colours are the effect's, scaled by the
// box's own opacity; outside a shimmer a box is a plain colour.
#include "lib/design/widgets/common/shimmer.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/loading_placeholders.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace shimmer_test {
namespace {

using namespace ui;
using namespace std::chrono_literals;

// A ShimmerBox builds a Container, so the box's paint is read from the first Container below it.
// The gradient is one of several kinds, and std::get insists on the linear one.
const LinearGradient& gradientOf(WidgetTester& t, const Finder& box) {
  const Container& c = t.widget<Container>(find::descendant(box, find::byType<Container>()).first());
  EXPECT_TRUE(c.decoration && c.decoration->gradient) << "a box under a shimmer paints the band";
  return std::get<LinearGradient>(*c.decoration->gradient);
}

TEST(Shimmer, TheBandCrossesOncePerPeriodAndStartsOver) {
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                               Center{.child = shimmer(ShimmerBox{.width = 140, .height = 15})}));
  struct Frame {
    const char* note;
    Duration after;  // since the previous frame
    double phase;
  };
  // The waits add up to 0, 375, 750, 1125 and 1575 ms. The last is past the 1500 ms period, so its
  // phase is (1575 % 1500) / 1500 = 0.05.
  const Frame frames[] = {
      {"first frame", 0ms, 0.0},       {"a quarter in", 375ms, 0.25}, {"half way", 375ms, 0.5},
      {"three quarters", 375ms, 0.75}, {"round again", 450ms, 0.05},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.note);
    // Pump before reading: phase() follows the clock, but the gradient is the one the last build
    // stored.
    t.pump(f.after);
    EXPECT_NEAR(t.state<ShimmerState>(find::byType<Shimmer>()).phase(), f.phase, 1e-6);
    const LinearGradient& g = gradientOf(t, find::byType<ShimmerBox>());
    // These are the colours shimmer() passes, with its 50 % base written as alpha 0x80, and the
    // default colour of a ShimmerBox.
    EXPECT_EQ(g, shimmerGradient(f.phase, Color{0x80383838}, Color{0xFF383838}, Color{0x4D383838}));
  }
  // The band's centre moves left to right: the highlight stop grows with the phase.
  EXPECT_LT(shimmerGradient(0.25, {}, {}, {}).stops[2], shimmerGradient(0.75, {}, {}, {}).stops[2]);
}

TEST(Shimmer, BandColoursAreScaledByTheBoxOpacity) {
  struct Case {
    const char* note;
    Color box;
    Color base, highlight;
  };
  // Only the box's alpha counts, never its red, green or blue. For the placeholder bar, 0x4D is
  // 77, so the base alpha is 128 * 77 / 255 = 38.65, which rounds to 39, or 0x27; the opaque
  // highlight becomes 77 itself.
  const Case cases[] = {
      {"a placeholder bar (#383838 at 30 %)", Color{0x4D383838}, Color{0x27383838}, Color{0x4D383838}},
      {"an opaque box shows the effect's colours", Color{0xFF000000}, Color{0x80383838}, Color{0xFF383838}},
      {"a transparent box shows nothing", Color{0x00000000}, Color{0x00383838}, Color{0x00383838}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    LinearGradient g = shimmerGradient(0.5, Color{0x80383838}, Color{0xFF383838}, c.box);
    // An ASSERT rather than an EXPECT, because the indexing below needs all five entries.
    ASSERT_EQ(g.colors.size(), 5u);
    EXPECT_EQ(g.colors[0], c.base);
    EXPECT_EQ(g.colors[2], c.highlight);
    EXPECT_EQ(g.colors[4], c.base);
    EXPECT_EQ(g.stops.front(), 0);
    EXPECT_EQ(g.stops.back(), 1);
    // The centre is -0.3 + 0.5 * 1.6 = 0.5.
    EXPECT_NEAR(g.stops[2], 0.5, 1e-9) << "half way, the band is centred";
  }
}

TEST(ShimmerBox, OutsideAShimmerIsAPlainBox) {
  WidgetTester t;
  // With no Shimmer above it the box finds no scope and keeps its colour. Center lets it take its
  // own size instead of filling the test surface.
  t.pumpWidget(Center{.child = ShimmerBox{.width = 40, .height = 10, .color = Color{0x1A000000}}});
  const Container& c = t.widget<Container>(find::descendant(find::byType<ShimmerBox>(), find::byType<Container>()).first());
  EXPECT_EQ(c.decoration->color, (Color{0x1A000000}));
  EXPECT_FALSE(c.decoration->gradient.has_value());
  EXPECT_EQ(t.getSize(find::byType<ShimmerBox>()), (Size{40, 10}));
}

TEST(LoadingPlaceholders, BarsHaveTheirSizesAndTheListPlaceholderIsASliver) {
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::dark,
                               CustomScrollView{.slivers = {ShimmerTypeMapper::getSliverShimmerType()}}));
  EXPECT_EQ(t.count(find::byType<GenericShimmerListItem>()), 2u);
  EXPECT_EQ(t.getSize(find::byType<GenericShimmerListItem>().first()).height, 115);
  // Limited to the first card; a search by type alone would also count the second card's bars.
  const Finder barsOfFirst = find::descendant(find::byType<GenericShimmerListItem>().first(), find::byType<ShimmerBox>());
  std::vector<Size> bars;
  for (std::size_t i = 0; i < t.count(barsOfFirst); ++i) bars.push_back(t.getSize(barsOfFirst.at(i)));
  EXPECT_EQ(bars, (std::vector<Size>{{140, 15}, {100, 15}, {70, 15}, {35, 15}}));

  // This replaces the list, so the one ShimmerBox left is the iCal bar and the finders below need
  // no narrowing.
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, Column{.children = {ICalItemShimmer{}}}));
  EXPECT_EQ(t.getSize(find::byType<ShimmerBox>()), (Size{393, 40})) << "the iCal bar spans the width";
  // 0x1A is 26, and the opaque highlight scaled by 26 / 255 has alpha 26 again, now on the
  // effect's grey instead of the box's black.
  EXPECT_EQ(gradientOf(t, find::byType<ShimmerBox>()).colors[2], (Color{0x1A383838})) << "black at 10 % scales the band";
}

}  // namespace
}  // namespace shimmer_test
}  // namespace plannora
