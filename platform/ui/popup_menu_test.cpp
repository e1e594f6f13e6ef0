// Pop-up menu buttons: a tap opens the menu under the button and hands the picked value on; a
// button (or menu) removed while a finger is on it does nothing when the finger lifts.
#include "platform/ui/popup_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace popup_menu_test {
namespace {

struct MorePage;
class MorePageState : public State<MorePage> {
 public:
  bool shown = true;
  std::vector<std::string> picked;
  int canceled = 0;
  Widget build(BuildContext&) override {
    Widget button = PopupMenuButton{
        .itemBuilder = [](BuildContext&) {
          return std::vector<PopupMenuItem>{{.value = std::string("edit"), .child = Text{.data = "Edit"}},
                                            {.value = std::string("delete"), .child = Text{.data = "Delete"}}};
        },
        .onSelected = [this](const std::any& v) { picked.push_back(std::any_cast<std::string>(v)); },
        .onCanceled = [this] { ++canceled; },
        .child = SizedBox{.width = 80, .height = 40, .child = Text{.data = "More"}}};
    return Center{.child = shown ? button : Widget(Text{.data = "gone"})};
  }
};
struct MorePage {
  Key key;
  using State = MorePageState;
};

struct Host {
  WidgetTester tester;
  GlobalKey<MorePageState> page;
  GlobalKey<NavigatorState> navigator;
  Host() {
    tester.pumpWidget(Navigator{.key = navigator, .pages = {Page{.key = "home", .child = MorePage{.key = page}}}});
  }
  MorePageState& state() { return *page.currentState(); }
  std::size_t routeCount() { return navigator.currentState()->routes().size(); }
};

TEST(PopupMenuButton, OpensUnderItselfAndHandsOnThePick) {
  Host h;
  Rect button = h.tester.getRect(find::text("More"));
  h.tester.tap(find::text("More"));
  h.tester.pump();
  EXPECT_GE(h.tester.getRect(find::text("Edit")).top, button.bottom());
  h.tester.tap(find::text("Delete"));
  h.tester.pump();
  EXPECT_EQ(h.state().picked, std::vector<std::string>{"delete"});

  h.tester.tap(find::text("More"));
  h.tester.pump();
  h.tester.tapAt({5, 5});
  h.tester.pump();
  EXPECT_EQ(h.state().canceled, 1);
}

TEST(PopupMenuButton, RemovedBetweenPointerDownAndUpOpensNothing) {
  Host h;
  Offset at = h.tester.getCenter(find::text("More"));
  h.tester.sendPointer({PointerEvent::Kind::down, 7, at});
  h.state().setState([&] { h.state().shown = false; });
  h.tester.pump();  // the button's element and state are gone now
  ASSERT_TRUE(h.tester.any(find::text("gone")));
  h.tester.sendPointer({PointerEvent::Kind::up, 7, at});
  h.tester.pump();
  EXPECT_EQ(h.routeCount(), 1u);
  EXPECT_FALSE(h.tester.any(find::text("Edit")));
}

TEST(PopupMenuButton, AnItemOfAMenuClosedUnderTheFingerPopsNothing) {
  Host h;
  h.tester.tap(find::text("More"));
  h.tester.pump();
  Offset at = h.tester.getCenter(find::text("Edit"));
  h.tester.sendPointer({PointerEvent::Kind::down, 7, at});
  h.navigator.currentState()->pop();  // the menu closes (say, from a timer) before the lift
  h.tester.pump();
  h.tester.sendPointer({PointerEvent::Kind::up, 7, at});
  h.tester.pump();
  EXPECT_TRUE(h.state().picked.empty());
  EXPECT_EQ(h.routeCount(), 1u);  // the page was not popped in the menu's place
  EXPECT_TRUE(h.tester.any(find::text("More")));
}

// A menu is as wide as its widest item, so that no item's text wraps (a button's few pixels of
// width say nothing of its menu's), never narrower than 112, and kept on the screen: opened
// from a button on the right, it ends at the button's right edge.
TEST(PopupMenu, IsAsWideAsItsWidestItemAndStaysOnTheScreen) {
  struct Case {
    const char* note;
    Rect anchor;
    std::vector<std::string> items;
    double width;  // at least (the widest text plus the rows' padding); 112 at the least
  };
  const std::vector<std::string> schedule{"Schedule Set up", "Manage Subjects", "Manage Academic Years"};
  const Case cases[] = {
      {"a button at the right end of an app bar", {337, 50, 48, 48}, schedule, 0},
      {"a button at the left", {8, 50, 48, 48}, schedule, 0},
      {"short items", {337, 50, 48, 48}, {"Edit", "Delete"}, 112},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Host h;
    std::vector<PopupMenuItem> items;
    for (const std::string& text : c.items)
      items.push_back({.key = ValueKey("item-" + text), .value = text, .child = Text{.data = text, .style = {.fontSize = 14}}});
    (void)openMenu(*h.navigator.currentContext(), {.anchor = c.anchor, .items = items});
    h.tester.pump();
    const double oneLine = h.tester.getSize(find::text(c.items.front())).height;
    double widestText = 0;
    for (const std::string& text : c.items) {
      SCOPED_TRACE(text);
      const Rect row = h.tester.getRect(find::byKey(ValueKey("item-" + text)));
      const Rect shown = h.tester.getRect(find::text(text));
      widestText = std::max(widestText, shown.width);
      EXPECT_EQ(shown.height, oneLine) << "on one line";
      EXPECT_GE(row.width, shown.width + 32);
      EXPECT_GE(row.left, 8);
      EXPECT_LE(row.right(), 393 - 8);
      if (c.anchor.left > 200) EXPECT_DOUBLE_EQ(row.right(), c.anchor.right());
      else EXPECT_DOUBLE_EQ(row.left, c.anchor.left);
    }
    const double width = h.tester.getSize(find::byKey(ValueKey("item-" + c.items.front()))).width;
    EXPECT_DOUBLE_EQ(width, std::max(112.0, std::ceil(widestText) + 32));
    if (c.width > 0) EXPECT_DOUBLE_EQ(width, c.width);
  }
}

}  // namespace
}  // namespace popup_menu_test
}  // namespace plannora::ui
