// Page furniture: the scaffold's regions, the keyboard lift, indexed stacks keeping state.
#include <gtest/gtest.h>

#include "platform/ui/layout_boxes.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora::ui {
namespace scaffold_test {
namespace {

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
  for (bool resize : {true, false}) {
    SCOPED_TRACE(resize ? "resizes" : "stays");
    WidgetTester tester;
    tester.setMediaQuery({.size = {400, 800}, .viewInsets = {0, 0, 0, 300}});
    tester.pumpWidget(Scaffold{.body = SizedBox::expand(SizedBox{.key = ValueKey("body")}), .resizeToAvoidBottomInset = resize});
    EXPECT_EQ(tester.getSize(find::byKey(ValueKey("body"))).height, resize ? 500 : 800);
  }
}

TEST(IndexedStack, ShowsOneChildAndKeepsTheOthersAlive) {
  TextEditingController a, b;
  WidgetTester tester;
  auto screen = [&](int index) {
    return IndexedStack{.index = index,
                        .children = {TextField{.key = ValueKey("a"), .controller = &a},
                                     TextField{.key = ValueKey("b"), .controller = &b}}};
  };
  tester.pumpWidget(screen(0));
  tester.enterText(find::byKey(ValueKey("a")), "kept");
  EXPECT_FALSE(tester.any(find::byKey(ValueKey("b"))));
  tester.pumpWidget(screen(1));
  EXPECT_FALSE(tester.any(find::text("kept")));
  tester.pumpWidget(screen(0));
  EXPECT_TRUE(tester.any(find::text("kept")));
}

TEST(Tooltip, ItsMessageLabelsTheControlAndShowsOnLongPress) {
  WidgetTester tester;
  tester.pumpWidget(Center{.child = Tooltip{.message = "Chat history", .child = SizedBox{.width = 40, .height = 40}}});
  EXPECT_TRUE(tester.any(find::bySemanticsLabel("Chat history")));
  tester.longPress(find::bySemanticsLabel("Chat history"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Chat history")));
  tester.pump(std::chrono::milliseconds(1500));
  EXPECT_FALSE(tester.any(find::text("Chat history")));
}

}  // namespace
}  // namespace scaffold_test
}  // namespace plannora::ui
