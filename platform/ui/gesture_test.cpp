// Gestures through the tester: taps reach the innermost detector, veils block them, long
// presses and drags are told apart.
#include <gtest/gtest.h>

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/stack.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace gesture_test {
namespace {

// Two nested tap detectors and one without tap callbacks show that the choice depends on the
// callbacks, not on depth alone. "Save" has its own tap detector, so the outer one stays silent;
// "Hold" is hit first but only takes long presses, so the outer one runs.
TEST(Gestures, ATapReachesTheInnermostDetectorThatTakesTaps) {
  WidgetTester tester;
  std::vector<std::string> taps;
  tester.pumpWidget(GestureDetector{
      .onTap = [&] { taps.push_back("outer"); },
      .child = Center{.child = Column{.mainAxisSize = MainAxisSize::min,
                                      .children = {GestureDetector{.onTap = [&] { taps.push_back("save"); },
                                                                   .child = Text{.data = "Save"}},
                                                   // A detector without tap callbacks lets the tap through.
                                                   GestureDetector{.onLongPress = [] {}, .child = Text{.data = "Hold"}}}}}});
  tester.tap(find::text("Save"));
  tester.tap(find::text("Hold"));
  EXPECT_EQ(taps, (std::vector<std::string>{"save", "outer"}));
}

// Each pass builds a fresh tester and counter, so nothing carries over. Only the flag differs:
// absorbing ends the hit path at the veil, above the detector, while not absorbing defers to the
// children and lets the tap in.
TEST(Gestures, AnAbsorbingVeilBlocksTapsAndANonAbsorbingOneDoesNot) {
  for (bool absorbing : {true, false}) {
    SCOPED_TRACE(absorbing ? "absorbing" : "not absorbing");
    WidgetTester tester;
    int taps = 0;
    tester.pumpWidget(Center{.child = AbsorbPointer{
                                 .absorbing = absorbing,
                                 .child = GestureDetector{.onTap = [&] { ++taps; }, .child = Text{.data = "Toggle"}}}});
    tester.tap(find::text("Toggle"));
    EXPECT_EQ(taps, absorbing ? 0 : 1);
  }
}

// The barrier is the later child of the stack, so it is hit-tested first, and its opaque behavior
// makes its whole box count as hit. The tap is aimed at the text's position, yet the search ends
// at the barrier before it gets to the text.
TEST(Gestures, ABarrierOnTopTakesTheTapFromWhatIsBehind) {
  WidgetTester tester;
  int content = 0, barrier = 0;
  tester.pumpWidget(Stack{
      .fit = StackFit::expand,
      .children = {Center{.child = GestureDetector{.onTap = [&] { ++content; }, .child = Text{.data = "Behind"}}},
                   GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = [&] { ++barrier; },
                                   .child = Container{.color = Color{0x61000000}}}}});
  tester.tap(find::text("Behind"));
  EXPECT_EQ(content, 0);
  EXPECT_EQ(barrier, 1);
}

// Same layout as the barrier test, but the covering child reports no hit, so the search goes on to
// the sibling behind it.
TEST(Gestures, IgnorePointerLetsTapsThroughToWhatIsBehind) {
  WidgetTester tester;
  int content = 0;
  tester.pumpWidget(Stack{
      .fit = StackFit::expand,
      .children = {Center{.child = GestureDetector{.onTap = [&] { ++content; }, .child = Text{.data = "Behind"}}},
                   IgnorePointer{.child = Container{.color = Color{0x61000000}}}}});
  tester.tap(find::text("Behind"));
  EXPECT_EQ(content, 1);
}

// The second half checks that the earlier long press leaves nothing behind: the next plain tap
// counts once, giving 1 and not 2.
TEST(Gestures, LongPressIsNotATap) {
  WidgetTester tester;
  int taps = 0, longPresses = 0;
  tester.pumpWidget(Center{.child = GestureDetector{.onTap = [&] { ++taps; },
                                                    .onLongPress = [&] { ++longPresses; },
                                                    .child = Text{.data = "Entry"}}});
  tester.longPress(find::text("Entry"));
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(longPresses, 1);
  tester.tap(find::text("Entry"));
  EXPECT_EQ(taps, 1);
}

// The inner detector takes taps and horizontal drags, the outer one vertical drags, and both are
// opaque so that the empty card can be hit.
TEST(Gestures, ADragGoesToTheDetectorOfItsDirectionAndCancelsTheTap) {
  WidgetTester tester;
  double horizontal = 0, vertical = 0;
  int taps = 0, ends = 0;
  tester.pumpWidget(GestureDetector{
      .behavior = HitTestBehavior::opaque,
      .onVerticalDragUpdate = [&](const DragUpdateDetails& d) { vertical += d.primaryDelta; },
      .child = Center{.child = GestureDetector{
                          .behavior = HitTestBehavior::opaque,
                          .onTap = [&] { ++taps; },
                          .onHorizontalDragUpdate = [&](const DragUpdateDetails& d) { horizontal += d.primaryDelta; },
                          .onHorizontalDragEnd = [&](const DragEndDetails&) { ++ends; },
                          .child = SizedBox{.key = ValueKey("card"), .width = 200, .height = 80}}}});
  // Mostly sideways, so the horizontal detector wins; the 5 px of vertical drift must not show up
  // in `vertical`, which ends at exactly 60.
  tester.drag(find::byKey(ValueKey("card")), {-120, 5});
  tester.drag(find::byKey(ValueKey("card")), {0, 60});
  // The full -120 is expected, so the distance covered before the drag was recognised is reported
  // as well.
  EXPECT_DOUBLE_EQ(horizontal, -120);
  EXPECT_DOUBLE_EQ(vertical, 60);
  // Only the first drag was horizontal, so the inner detector sees one end, not two.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(taps, 0);
}

TEST(Gestures, TappableSpansRunTheirAction) {
  WidgetTester tester;
  int opened = 0;
  tester.pumpWidget(Center{.child = Text::rich(TextSpan{
                               .children = {TextSpan{.text = "I agree to the "},
                                            TextSpan{.text = "Terms", .onTap = [&] { ++opened; }}}})});
  tester.tapSpan(find::text("I agree to the Terms"), "Terms");
  EXPECT_EQ(opened, 1);
  // "agree" is on screen but lies in the span without an action, so asking to tap it must throw
  // instead of passing quietly.
  EXPECT_THROW(tester.tapSpan(find::text("I agree to the Terms"), "agree"), TesterError);
}

}  // namespace
}  // namespace gesture_test
}  // namespace plannora::ui

#include "platform/ui/state.h"

namespace plannora::ui {
namespace gesture_test {
namespace {

// Declared ahead because the widget names its state type while the state class derives from a
// template over the widget.
class VanishingState;
struct Vanishing {
  int* taps;
  using State = VanishingState;
};
class VanishingState : public State<Vanishing> {
 public:
  // Set by the touch-down callback; the next build then returns an empty box in place of the
  // button.
  bool gone = false;
  Widget build(BuildContext&) override {
    if (gone) return SizedBox::shrink();
    // Copied into a local so that the tap callback holds the counter's address itself and does not
    // go through this state.
    int* taps = widget().taps;
    return Center{.child = GestureDetector{.onTap = [taps] { ++*taps; },
                                           // Touch-down removes the button (a list refreshed under the finger).
                                           .onTapDown = [this](const TapDetails&) { setState([&] { gone = true; }); },
                                           .child = Text{.data = "Button"}}};
  }
};

// The button removes itself on touch-down, so when the finger lifts its detector is no longer in
// the tree and the tap must not count.
TEST(Gestures, ADetectorRemovedDuringTheGestureGetsNoMoreCallbacks) {
  WidgetTester tester;
  int taps = 0;
  tester.pumpWidget(Vanishing{&taps});
  // Read before the press, since the text cannot be found once the button is gone.
  Offset at = tester.getCenter(find::text("Button"));
  tester.sendPointer({PointerEvent::Kind::down, 1, at});
  // This frame carries out the rebuild between down and up, which is the situation under test.
  tester.pump();
  tester.sendPointer({PointerEvent::Kind::up, 1, at});
  EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace gesture_test
}  // namespace plannora::ui
