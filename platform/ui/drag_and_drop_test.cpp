// Drag and drop: data travels from a draggable to the target under the finger.
#include <gtest/gtest.h>

#include "platform/ui/drag_and_drop.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace drag_and_drop_test {
namespace {

// A column with the draggable card and, below it, the slot that takes it. Tests fill the fields by
// position: where dropped data goes, which data the slot takes (an empty function takes all), and
// whether the card needs a long press.
struct Board {
  std::vector<std::string>* dropped;
  std::function<bool(const std::string&)> accepts;
  bool longPress = false;
  Widget build(BuildContext&) const {
    // The pointer is copied out so that the accept callback does not depend on this widget.
    auto* out = dropped;
    return Column{
        .mainAxisAlignment = MainAxisAlignment::spaceBetween,
        .children = {
            Draggable<std::string>{.key = ValueKey("card"),
                                   .data = "maths",
                                   .longPress = longPress,
                                   .childWhenDragging = Text{.data = "(moving)"},
                                   .child = SizedBox{.width = 100, .height = 50, .child = Text{.data = "Maths"}}},
            DragTarget<std::string>{
                .onWillAccept = accepts,
                .onAccept = [out](const std::string& v, Offset) { out->push_back(v); },
                .builder = [](BuildContext&, const std::vector<std::string>& candidates) -> Widget {
                  // The text shows whether the target holds a candidate, which lets the tests see
                  // a hover.
                  return SizedBox{.key = ValueKey("slot"),
                                  .width = 200,
                                  .height = 100,
                                  .child = Text{.data = candidates.empty() ? "Drop here" : "Release to move"}};
                }}}};
  }
};

TEST(DragAndDrop, APanCarriesTheDataToTheTarget) {
  WidgetTester tester({400, 800});
  std::vector<std::string> dropped;
  tester.pumpWidget(Board{&dropped});
  Offset from = tester.getCenter(find::text("Maths"));
  Offset to = tester.getCenter(find::byKey(ValueKey("slot")));
  // The same id in each event makes them one gesture.
  int pointer = 7;
  tester.sendPointer({PointerEvent::Kind::down, pointer, from});
  // A first move of 100, twice the card's height, turns the press into a pan before the slot is
  // reached.
  tester.sendPointer({PointerEvent::Kind::move, pointer, {from.dx, from.dy + 100}});
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("(moving)")));
  tester.sendPointer({PointerEvent::Kind::move, pointer, to});
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Release to move")));
  // The drop uses the position of the last move, so the finger has to be over the slot before it
  // lifts.
  tester.sendPointer({PointerEvent::Kind::up, pointer, to});
  tester.pump();
  EXPECT_EQ(dropped, (std::vector<std::string>{"maths"}));
  // Accepting clears the candidates, so the slot returns to its idle text.
  EXPECT_TRUE(tester.any(find::text("Drop here")));
  EXPECT_FALSE(tester.any(find::text("(moving)")));
}

TEST(DragAndDrop, ATargetThatRefusesGetsNothing) {
  WidgetTester tester({400, 800});
  std::vector<std::string> dropped;
  // willAccept returns false for "maths", so the drop is not accepted and onAccept does not run.
  tester.pumpWidget(Board{&dropped, [](const std::string& v) { return v != "maths"; }});
  Offset from = tester.getCenter(find::text("Maths"));
  Offset to = tester.getCenter(find::byKey(ValueKey("slot")));
  // The offset is the difference of the two centres, so the drag ends in the middle of the slot.
  tester.dragFrom(from, to - from);
  tester.pump();
  EXPECT_TRUE(dropped.empty());
}

TEST(DragAndDrop, ALongPressDraggableMovesOnlyAfterTheHold) {
  WidgetTester tester({400, 800});
  std::vector<std::string> dropped;
  tester.pumpWidget(Board{&dropped, {}, true});
  Offset from = tester.getCenter(find::text("Maths"));
  Offset to = tester.getCenter(find::byKey(ValueKey("slot")));
  tester.sendPointer({PointerEvent::Kind::down, 3, from});
  // Holds the finger still for 600 ms so that the long press is recognised; the moves after it
  // then carry the card.
  tester.pump(std::chrono::milliseconds(600));
  tester.sendPointer({PointerEvent::Kind::move, 3, to});
  tester.sendPointer({PointerEvent::Kind::up, 3, to});
  tester.pump();
  EXPECT_EQ(dropped, (std::vector<std::string>{"maths"}));
}

}  // namespace
}  // namespace drag_and_drop_test
}  // namespace plannora::ui
