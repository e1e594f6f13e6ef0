// The animated switcher: the old child goes out while the new one comes in, each through the
// transition on its own curve, on the manual clock; the old one is gone once its run ends.
#include "platform/ui/animated_switcher.h"

#include <gtest/gtest.h>

#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace animated_switcher_test {
namespace {

using std::chrono::milliseconds;

// Both children are in the tree at 100 of 200 ms. Settling ends the reverse run of the old one,
// whose callback erases its entry.
TEST(AnimatedSwitcher, FadesTheOldChildOutAndRemovesIt) {
  WidgetTester tester;
  tester.pumpWidget(AnimatedSwitcher{.duration = milliseconds(200), .child = Text{.key = ValueKey("a"), .data = "A"}});
  // Both are Text widgets, so it is the different key that makes this a switch and not an update
  // in place.
  tester.pumpWidget(AnimatedSwitcher{.duration = milliseconds(200), .child = Text{.key = ValueKey("b"), .data = "B"}});
  tester.pump(milliseconds(100));
  EXPECT_TRUE(tester.any(find::text("A")));
  EXPECT_TRUE(tester.any(find::text("B")));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.any(find::text("A")));
  EXPECT_TRUE(tester.any(find::text("B")));
}

TEST(AnimatedSwitcher, SlidesAndFadesEachChildOnItsOwnCurve) {
  WidgetTester tester({400, 800});
  // The alignment puts the settled child at y 0, and its height of 100 turns slide fractions into
  // pixels, so `top` reads as the slide offset alone.
  auto screen = [](const char* label) {
    return Align{.alignment = Alignment::topLeft(),
                 .child = AnimatedSwitcher{.duration = milliseconds(200),
                                           .switchInCurve = Curves::easeOutCubic,
                                           .switchOutCurve = Curves::easeIn,
                                           .transitionBuilder = AnimatedSwitcher::slideAndFade({0, -1}),
                                           .child = SizedBox{.key = ValueKey(label),
                                                             .width = 300,
                                                             .height = 100,
                                                             .child = Text{.data = label}}}};
  };
  // The transition puts an Opacity around each child, so going up from a label finds the one that
  // belongs to that label while both are shown.
  auto opacityOf = [&](const char* label) {
    return tester.widget<Opacity>(find::ancestor(find::text(label), find::byType<Opacity>())).opacity;
  };
  tester.pumpWidget(screen("A"));
  EXPECT_EQ(tester.getRect(find::text("A")).top, 0);  // the first child is shown without a run
  EXPECT_EQ(opacityOf("A"), 1);

  tester.pumpWidget(screen("B"));
  // Half the duration puts the incoming controller at 0.5 on its way up and the outgoing one at
  // 0.5 on its way down. The results differ only because each goes through its own curve.
  tester.pump(milliseconds(100));
  double in = Curves::easeOutCubic.transform(0.5);  // 0.875
  double out = Curves::easeIn.transform(0.5);
  EXPECT_NEAR(opacityOf("B"), in, 1e-9);
  // With `in` at 0.875 the child is still an eighth of its height above its place: -100 * 0.125 =
  // -12.5.
  EXPECT_NEAR(tester.getRect(find::text("B")).top, -100 * (1 - in), 1e-9);  // coming down from above
  EXPECT_NEAR(opacityOf("A"), out, 1e-9);
  EXPECT_NEAR(tester.getRect(find::text("A")).top, -100 * (1 - out), 1e-9);  // going back up

  tester.pumpAndSettle();
  EXPECT_FALSE(tester.any(find::text("A")));
  EXPECT_EQ(tester.getRect(find::text("B")).top, 0);
  EXPECT_EQ(opacityOf("B"), 1);
}

// Same type and key, so the switcher swaps the child inside the current entry and leaves the
// controller at 1. Without that path each new text would fade in over the last.
TEST(AnimatedSwitcher, TheSameChildAgainKeepsItsPlaceWithoutARun) {
  WidgetTester tester;
  auto screen = [](const char* text) {
    return AnimatedSwitcher{.duration = milliseconds(200),
                            .transitionBuilder = AnimatedSwitcher::slideAndFade({0, -1}),
                            .child = Text{.key = ValueKey("same"), .data = text}};
  };
  tester.pumpWidget(screen("first"));
  tester.pumpWidget(screen("second"));
  // Checked before the clock moves: a switch would still have the first text in the tree here, on
  // its way out.
  EXPECT_FALSE(tester.any(find::text("first")));
  EXPECT_EQ(tester.widget<Opacity>(find::ancestor(find::text("second"), find::byType<Opacity>())).opacity, 1);
  tester.pump(milliseconds(100));
  // One match after half a duration shows that no second entry was added for the same child.
  EXPECT_EQ(tester.count(find::text("second")), 1u);
}

}  // namespace
}  // namespace animated_switcher_test
}  // namespace plannora::ui
