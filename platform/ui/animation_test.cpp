// Animations run on the manual clock: exact values mid-way, settled by pumpAndSettle.
#include <gtest/gtest.h>

#include "platform/ui/animation_controller.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace animation_test {
namespace {

using std::chrono::milliseconds;

// Follows one full run: 50 of 200 ms gives 0.25, and the remaining 150 ms bring it to the end
// exactly.
TEST(AnimationController, RunsOverItsDurationOnTheClockAndReportsTheEnd) {
  WidgetTester tester;
  AnimationController c(milliseconds(200));
  std::vector<AnimationStatus> statuses;
  // Added before forward(), since the change to forward is reported during that call.
  c.addStatusListener([&](AnimationStatus s) { statuses.push_back(s); });
  bool done = false;
  c.forward([&] { done = true; });
  tester.pump();  // the first frame fixes the start time
  tester.pump(milliseconds(50));
  EXPECT_DOUBLE_EQ(c.value(), 0.25);
  tester.pump(milliseconds(150));
  EXPECT_DOUBLE_EQ(c.value(), 1.0);
  EXPECT_TRUE(done);
  // A finished run has removed its frame callback, and nothing else here asks for frames.
  EXPECT_FALSE(tester.binding().hasScheduledFrame());
  // Exactly two entries: the frames in between change the value but not the status.
  EXPECT_EQ(statuses, (std::vector<AnimationStatus>{AnimationStatus::forward, AnimationStatus::completed}));
}

TEST(AnimationController, CurvesShapeTheValue) {
  WidgetTester tester;
  AnimationController c(milliseconds(100));
  // With no duration given, the controller's own 100 ms apply. The curve is passed here because
  // forward() and reverse() are linear.
  c.animateTo(1.0, std::nullopt, Curves::easeInOut);
  tester.pump();
  tester.pump(milliseconds(50));
  EXPECT_NEAR(c.value(), 0.5, 1e-6);  // symmetric curve: half way at half time
  tester.pump(milliseconds(10));
  // 60 of 100 ms have passed, where a linear run would stand at 0.6.
  EXPECT_GT(c.value(), 0.6);  // faster than linear in the middle
}

// Four full rounds of 1200 ms fit into the 5 s allowed, so giving up shows that the run starts
// over and does not end at its upper bound. Settling without a throw after stop() shows that no
// frame callback is left behind.
TEST(AnimationController, RepeatNeverSettlesUntilStopped) {
  WidgetTester tester;
  AnimationController c(milliseconds(1200));
  c.repeat();
  EXPECT_THROW(tester.pumpAndSettle(milliseconds(100), std::chrono::seconds(5)), TesterError);
  c.stop();
  tester.pumpAndSettle();
}

TEST(ImplicitAnimations, OpacityAnimatesToTheNewTargetAndSettles) {
  WidgetTester tester;
  auto screen = [](double opacity) {
    return AnimatedOpacity{.opacity = opacity, .duration = milliseconds(300), .child = Text{.data = "Hi"}};
  };
  // The first build only sets the starting opacity. The second gives a new target, and that starts
  // the run.
  tester.pumpWidget(screen(1));
  tester.pumpWidget(screen(0));
  tester.pump(milliseconds(150));
  // Half of 300 ms on the way from 1 to 0.
  EXPECT_NEAR(tester.widget<Opacity>(find::byType<Opacity>()).opacity, 0.5, 1e-6);
  int pumps = tester.pumpAndSettle();
  // Bounds the number of pumps, so an animation that goes on asking for frames after its end would
  // fail here.
  EXPECT_LE(pumps, 3);
  EXPECT_EQ(tester.widget<Opacity>(find::byType<Opacity>()).opacity, 0.0);
}

// The child not shown is out of the tree before the fade and after it, not merely transparent.
// Only during the fade are both expected, so the old one is looked for at 100 of 200 ms.
TEST(ImplicitAnimations, CrossFadeHidesTheOtherChildOnceDone) {
  WidgetTester tester;
  auto screen = [](CrossFadeState s) {
    return AnimatedCrossFade{.firstChild = Text{.data = "Collapsed"},
                             .secondChild = Text{.data = "Expanded"},
                             .crossFadeState = s,
                             .duration = milliseconds(200)};
  };
  tester.pumpWidget(screen(CrossFadeState::showFirst));
  EXPECT_FALSE(tester.any(find::text("Expanded")));
  tester.pumpWidget(screen(CrossFadeState::showSecond));
  tester.pump(milliseconds(100));
  EXPECT_TRUE(tester.any(find::text("Collapsed")));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.any(find::text("Collapsed")));
  EXPECT_TRUE(tester.any(find::text("Expanded")));
}

TEST(ImplicitAnimations, ContainerSizeMovesBetweenTargets) {
  WidgetTester tester;
  auto screen = [](double h) {
    // Center lets the box be smaller than the screen, so its measured height is the animated one.
    return Center{.child = AnimatedContainer{.key = ValueKey("box"), .width = 100, .height = h, .duration = milliseconds(100)}};
  };
  tester.pumpWidget(screen(50));
  tester.pumpWidget(screen(150));
  tester.pump(milliseconds(50));
  // Half way from 50 to 150: 50 + 100 * 0.5 = 100.
  EXPECT_DOUBLE_EQ(tester.getSize(find::byKey(ValueKey("box"))).height, 100);
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(tester.getSize(find::byKey(ValueKey("box"))).height, 150);
}

}  // namespace
}  // namespace animation_test
}  // namespace plannora::ui

#include "platform/ui/animated_size.h"
#include "platform/ui/flex.h"

namespace plannora::ui {
namespace animation_test {
namespace {

// The size is read at four points: first build, right after the change, half way and settled.
TEST(AnimatedSize, FollowsTheChildsNewSizeOverItsDuration) {
  WidgetTester tester({400, 800});
  auto screen = [](double h) {
    // Align passes on loose constraints. Under the screen's tight ones the box would be 800 high
    // whatever its child asks for.
    return Align{.alignment = Alignment::topLeft(),
                 .child = AnimatedSize{.key = ValueKey("box"),
                                       .duration = std::chrono::milliseconds(200),
                                       .child = SizedBox{.width = 100, .height = h}}};
  };
  tester.pumpWidget(screen(40));
  EXPECT_EQ(tester.getSize(find::byKey(ValueKey("box"))).height, 40);
  tester.pumpWidget(screen(140));
  // The new child is already laid out at 140, but no time has passed, so the box still shows the
  // size it starts from.
  EXPECT_EQ(tester.getSize(find::byKey(ValueKey("box"))).height, 40);
  tester.pump(std::chrono::milliseconds(100));
  // 40 + (140 - 40) * 0.5 = 90. The run starts during layout and its time counts from that moment,
  // so this single pump of 100 ms is exactly half of it.
  EXPECT_EQ(tester.getSize(find::byKey(ValueKey("box"))).height, 90);
  tester.pumpAndSettle();
  EXPECT_EQ(tester.getSize(find::byKey(ValueKey("box"))).height, 140);
}

}  // namespace
}  // namespace animation_test
}  // namespace plannora::ui
