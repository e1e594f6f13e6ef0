// A widget that builds other widgets keeps its key to itself: a finder by key matches the
// widget the test keyed, once, not also the widget it built. Keys a wrapper is given for
// something else (a dropdown item's key, a router's navigator key) land on exactly one widget.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/anchored_overlay.h"
#include "platform/ui/dropdown_button.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace wrapper_keys_test {
namespace {

// A navigator with one page. The page key "home" differs from the keys the tests look for, so it
// cannot add to their counts.
Widget onAPage(Widget child) { return Navigator{.pages = {Page{.key = "home", .child = std::move(child)}}}; }

// One row per kind of wrapper. A wrapper that also passed its key to a widget it builds would be
// counted twice, and one that lost it would be counted zero times.
TEST(WrapperKeys, AKeyedWrapperIsFoundOnce) {
  // The router view's row captures this variable by reference, so it has to outlive the loop over
  // the cases.
  std::shared_ptr<GoRouter> router = std::make_shared<GoRouter>(GoRouter::Config{
      .routes = {GoRoute{.path = "/", .builder = [](BuildContext&, const GoRouterState&) -> Widget {
                           return Text{.data = "home"};
                         }}}});
  struct Case {
    const char* note;
    // Takes the key instead of holding a finished widget, so each row decides which widget gets
    // it.
    std::function<Widget(Key)> build;
  };
  const Case cases[] = {
      {"an anchored panel's layer",
       [](Key key) -> Widget {
         return AnchoredPanel{.key = key, .geometry = {.width = 100, .top = 10}, .child = Text{.data = "in"}};
       }},
      {"a dropdown button",
       [](Key key) -> Widget {
         return onAPage(DropdownButton<int>{.key = key,
                                            .value = 1,
                                            .items = {{.value = 1, .child = Text{.data = "one"}}},
                                            .onChanged = [](const int&) {}});
       }},
      {"a pop-up menu button",
       [](Key key) -> Widget {
         return onAPage(PopupMenuButton{.key = key, .child = Text{.data = "more"}});
       }},
      {"a router view", [&](Key key) -> Widget { return GoRouterView{.key = key, .router = router}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A fresh tester per row, so the same key value can be used again without counting the
    // previous row's tree.
    WidgetTester tester;
    ValueKey<std::string> key("wrapper");
    tester.pumpWidget(c.build(key));
    EXPECT_EQ(tester.count(find::byKey(key)), 1u);
  }
}

TEST(WrapperKeys, AnOpenDropdownShowsEachItemKeyOnce) {
  WidgetTester tester;
  ValueKey<std::string> buttonKey("term"), itemKey("autumn");
  // The box asks for 200 by 48, which gives the tap a target. Only the first item is keyed, so a
  // second match for itemKey would mean that item's key was used twice.
  tester.pumpWidget(onAPage(Center{
      .child = SizedBox{.width = 200,
                        .height = 48,
                        .child = DropdownButton<std::string>{
                            .key = buttonKey,
                            .items = {{.key = itemKey, .value = "autumn", .child = Text{.data = "Autumn"}},
                                      {.value = "spring", .child = Text{.data = "Spring"}}},
                            .onChanged = [](const std::string&) {}}}}));
  tester.tap(find::byKey(buttonKey));
  tester.pump();
  // Stop here if the list did not open: the button's count would then be taken on a closed
  // dropdown, which the first test already covers.
  ASSERT_TRUE(tester.any(find::byType<AnchoredPanel>()));
  EXPECT_EQ(tester.count(find::byKey(buttonKey)), 1u);
  EXPECT_EQ(tester.count(find::byKey(itemKey)), 1u);
}

TEST(WrapperKeys, ARoutersNavigatorKeyIsOnItsNavigatorOnly) {
  GlobalKey<NavigatorState> rootKey;
  auto router = std::make_shared<GoRouter>(GoRouter::Config{
      .routes = {GoRoute{.path = "/", .builder = [](BuildContext&, const GoRouterState&) -> Widget {
                           return Text{.data = "home"};
                         }}},
      .navigatorKey = rootKey});
  WidgetTester tester;
  // The view is given no key of its own, so rootKey can only come from the router's configuration.
  // A count of two would mean it landed on another widget besides the navigator.
  tester.pumpWidget(GoRouterView{.router = router});
  EXPECT_EQ(tester.count(find::byKey(rootKey)), 1u);
}

}  // namespace
}  // namespace wrapper_keys_test
}  // namespace plannora::ui
