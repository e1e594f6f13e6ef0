// Page furniture: the scaffold's regions, the keyboard lift, indexed stacks keeping state.
#include <gtest/gtest.h>

#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/stack.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora::ui {
namespace scaffold_test {
namespace {

// The app bar keeps its default toolbar height of 56, so the body starts at 56 and gets 800 - 56 -
// 60 = 684. The bottom bar then starts at 56 + 684 = 740.
TEST(Scaffold, AppBarOnTopBodyBetweenAndBottomBarBelow) {
  WidgetTester tester({400, 800});
  tester.pumpWidget(Scaffold{.appBar = AppBar{.title = Text{.data = "Settings"}},
                             .body = SizedBox::expand(SizedBox{.key = ValueKey("body")}),
                             .bottomNavigationBar = SizedBox{.key = ValueKey("bar"), .height = 60}});
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("body"))), (Rect{0, 56, 400, 800 - 56 - 60}));
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("bar"))).top, 740);
  EXPECT_TRUE(tester.any(find::text("Settings")));
}

TEST(Scaffold, TheKeyboardLiftsTheBodyUnlessTold) {
  // Both settings run against the same 300 high inset at the bottom: lifted, the body has 800 -
  // 300 = 500 left; otherwise it keeps all 800.
  for (bool resize : {true, false}) {
    SCOPED_TRACE(resize ? "resizes" : "stays");
    WidgetTester tester;
    tester.setMediaQuery({.size = {400, 800}, .viewInsets = {0, 0, 0, 300}});
    tester.pumpWidget(Scaffold{.body = SizedBox::expand(SizedBox{.key = ValueKey("body")}), .resizeToAvoidBottomInset = resize});
    EXPECT_EQ(tester.getSize(find::byKey(ValueKey("body"))).height, resize ? 500 : 800);
  }
}

TEST(IndexedStack, ShowsOneChildAndKeepsTheOthersAlive) {
  // The controllers are declared before the tester, so they are destroyed after the widgets that
  // hold pointers to them.
  TextEditingController a, b;
  WidgetTester tester;
  auto screen = [&](int index) {
    return IndexedStack{.index = index,
                        .children = {TextField{.key = ValueKey("a"), .controller = &a},
                                     TextField{.key = ValueKey("b"), .controller = &b}}};
  };
  tester.pumpWidget(screen(0));
  tester.enterText(find::byKey(ValueKey("a")), "kept");
  // Finders do not see the child that is not shown: b is missing at index 0, just as the text of a
  // is missing at index 1.
  EXPECT_FALSE(tester.any(find::byKey(ValueKey("b"))));
  tester.pumpWidget(screen(1));
  EXPECT_FALSE(tester.any(find::text("kept")));
  tester.pumpWidget(screen(0));
  EXPECT_TRUE(tester.any(find::text("kept")));
}

TEST(Tooltip, ItsMessageLabelsTheControlAndShowsOnLongPress) {
  WidgetTester tester;
  tester.pumpWidget(Center{.child = Tooltip{.message = "Chat history", .child = SizedBox{.width = 40, .height = 40}}});
  // The label is there before anything is pressed, while the message as text appears only once the
  // long press has shown the tip.
  EXPECT_TRUE(tester.any(find::bySemanticsLabel("Chat history")));
  tester.longPress(find::bySemanticsLabel("Chat history"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Chat history")));
  // This is the default showDuration, so moving the clock by it is enough to hide the tip.
  tester.pump(std::chrono::milliseconds(1500));
  EXPECT_FALSE(tester.any(find::text("Chat history")));
}

// A tooltip shown on tap (an info mark): on a page with an overlay, the tip floats above the mark,
// kept on the screen however close to its edge the mark sits; a tap elsewhere closes it.
TEST(Tooltip, ATapShowsATapTooltipAboveItsMarkAndOnTheScreen) {
  // The message is long so that the bubble is far wider than its 16 wide mark and has to be
  // shifted at both edges.
  const std::string tip = "Break this task into smaller steps to manage larger assignments and track your progress.";
  struct Case {
    const char* note;
    double left;
  };
  // The screen is 393 wide here, so a mark at 377 ends exactly at the right edge: 377 + 16 = 393.
  const Case cases[] = {{"at the left edge", 0}, {"in the middle", 190}, {"at the right edge", 377}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    tester.pumpWidget(Navigator{.pages = {Page{
                                    .key = "page",
                                    .child = Stack{.children = {Positioned{
                                                       .left = c.left,
                                                       .top = 400,
                                                       .child = Tooltip{.message = tip,
                                                                        .triggerMode = TooltipTriggerMode::tap,
                                                                        .child = SizedBox{.width = 16, .height = 16}}}}}}}});
    tester.tap(find::bySemanticsLabel(tip));
    tester.pump();
    ASSERT_TRUE(tester.any(find::text(tip)));
    const Rect shown = tester.getRect(find::text(tip));
    // The mark's top is at 400, so a bubble above it must end there or higher. The next two checks
    // ask for a margin of 8 on either side.
    EXPECT_LE(shown.bottom(), 400);
    EXPECT_GE(shown.left, 8);
    EXPECT_LE(shown.right(), 393 - 8);
    // This point is below both the mark, which ends at 416, and the bubble, so it counts as a tap
    // outside.
    tester.tapAt({200, 700});
    tester.pump();
    EXPECT_FALSE(tester.any(find::text(tip)));
    tester.pump(std::chrono::milliseconds(1500));  // the closed tip's timer ends quietly
  }
}

}  // namespace
}  // namespace scaffold_test
}  // namespace plannora::ui
