// The press effect, frame by frame: a quick completed tap shrinks all the way and grows back,
// a finger lifted off the surface only grows back (and is no tap), and a surface without a
// tap handler does not move.
#include "lib/design/widgets/common/bouncing_container.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace bouncing_container_test {
namespace {

using namespace ui;
using namespace std::chrono_literals;

// Counts the taps that reach the surface. The handler keeps this object's address, so each test
// declares it before the tester and it outlives the widget tree.
struct Pressed {
  int taps = 0;
  Widget surface(bool tappable) {
    // Left empty when not tappable. CustomInkWell then builds BouncingContainer with enabled false
    // but still puts it in the tree, so scaleOf finds its state in both cases.
    std::function<void()> onTap;
    if (tappable) onTap = [this] { ++taps; };
    return testing::themed(PlannoraThemeEnum::light,
                           Center{.child = CustomInkWell{.onTap = onTap, .width = 100, .height = 40, .bounce = true,
                                                         .child = Text{.data = "Go"}}});
  }
};

// Needs a surface built with bounce, since without it the tree holds no BouncingContainer to look
// up.
double scaleOf(WidgetTester& t) { return t.state<BouncingContainerState>(find::byType<BouncingContainer>()).currentScale(); }

TEST(BouncingContainer, ACompletedTapShrinksAllTheWayThenGrowsBack) {
  Pressed p;
  WidgetTester t;
  t.pumpWidget(p.surface(true));
  Offset centre = t.getCenter(find::text("Go"));
  t.sendPointer({PointerEvent::Kind::down, 1, centre});
  t.pump(50ms);
  t.sendPointer({PointerEvent::Kind::up, 1, centre});
  // 150 ms after the press, 100 of them with the finger already up. A lift that reversed at once
  // would be growing by now instead of being below 0.9.
  t.pump(100ms);
  EXPECT_LT(scaleOf(t), 0.9) << "still shrinking after the finger lifted";
  // 50 + 100 + 50 ms make up the 200 ms of the shrink, so this frame shows the smallest scale.
  t.pump(50ms);
  EXPECT_NEAR(scaleOf(t), 0.8, 1e-6) << "the whole press";
  t.pumpAndSettle();
  EXPECT_NEAR(scaleOf(t), 1.0, 1e-6);
  EXPECT_EQ(p.taps, 1);
}

TEST(BouncingContainer, LiftingOffTheSurfaceOnlyGrowsBack) {
  Pressed p;
  WidgetTester t;
  t.pumpWidget(p.surface(true));
  Offset centre = t.getCenter(find::text("Go"));
  t.sendPointer({PointerEvent::Kind::down, 1, centre});
  t.pump(100ms);
  // Kept as a baseline because the scale halfway through depends on the easing curve. The later
  // check needs only its direction.
  const double pressed = scaleOf(t);
  EXPECT_LT(pressed, 1.0);
  // The corner lies outside the centred 100 by 40 surface, so this lift does not complete a tap.
  t.sendPointer({PointerEvent::Kind::move, 1, Offset{5, 5}});
  t.sendPointer({PointerEvent::Kind::up, 1, Offset{5, 5}});
  t.pump(50ms);
  EXPECT_GT(scaleOf(t), pressed) << "growing at once";
  t.pumpAndSettle();
  EXPECT_NEAR(scaleOf(t), 1.0, 1e-6);
  EXPECT_EQ(p.taps, 0);
}

TEST(BouncingContainer, WithoutATapHandlerNothingMoves) {
  Pressed p;
  WidgetTester t;
  t.pumpWidget(p.surface(false));
  Offset centre = t.getCenter(find::text("Go"));
  t.sendPointer({PointerEvent::Kind::down, 1, centre});
  t.pump(100ms);
  // Compared exactly, unlike the 1e-6 tolerance above: at rest currentScale returns the literal
  // 1.0 and no animation arithmetic comes into it.
  EXPECT_EQ(scaleOf(t), 1.0);
  t.sendPointer({PointerEvent::Kind::up, 1, centre});
  t.pumpAndSettle();
  EXPECT_EQ(scaleOf(t), 1.0);
}

}  // namespace
}  // namespace bouncing_container_test
}  // namespace plannora
