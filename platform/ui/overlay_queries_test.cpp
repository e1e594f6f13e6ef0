// The tester's read-back of what is open above the pages: dialogs, sheets, menus and toasts,
// from the root navigator and from nested ones.
#include "platform/ui/testing/overlay_queries.h"

#include <gtest/gtest.h>

#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"

namespace plannora::ui {
namespace overlay_queries_test {
namespace {

TEST(OverlayQueries, ListTheOpenDialogsSheetsMenusAndToasts) {
  WidgetTester tester;
  GlobalKey<NavigatorState> root, inner;
  GlobalKey<> tabKey;
  tester.pumpWidget(Navigator{
      .key = root,
      .pages = {Page{.key = "shell",
                     .child = Navigator{.key = inner,
                                        .pages = {Page{.key = "tab", .child = Text{.key = tabKey, .data = "tab"}}}}}}});
  EXPECT_TRUE(openModalRoutes(tester).empty());
  EXPECT_TRUE(openToasts(tester).empty());

  BuildContext& tab = *tabKey.currentContext();
  openDialog(tab, {.builder = [](BuildContext&) -> Widget { return Text{.data = "Sure?"}; },
                   .routeSettings = {.name = "confirm"}});  // on the root navigator
  openModalBottomSheet(tab, {.builder = [](BuildContext&) -> Widget { return SizedBox{.height = 100}; }});  // nested
  openMenu(tab, {.anchor = {10, 10, 50, 20}, .items = {{.value = 1, .child = Text{.data = "One"}}}});
  showToast(tab, {.message = "Saved", .duration = std::chrono::seconds(1)});
  showToast(tab, {.message = "Link copied", .duration = std::chrono::seconds(3)});
  tester.pump();

  ASSERT_EQ(openDialogs(tester).size(), 1u);
  EXPECT_EQ(openDialogs(tester)[0]->settings().name, "confirm");
  EXPECT_EQ(openDialogs(tester)[0]->navigator(), root.currentState());
  ASSERT_EQ(openBottomSheets(tester).size(), 1u);
  EXPECT_EQ(openBottomSheets(tester)[0]->navigator(), inner.currentState());
  EXPECT_EQ(openMenus(tester).size(), 1u);
  EXPECT_EQ(openModalRoutes(tester).size(), 3u);
  // One toast at a time: the newer message took the place of the older.
  EXPECT_EQ(openToasts(tester), std::vector<std::string>{"Link copied"});

  root.currentState()->pop();  // the dialog (the menu and the sheet are on the tab's navigator)
  tester.pump(std::chrono::seconds(1));
  EXPECT_TRUE(openDialogs(tester).empty());
  EXPECT_EQ(openModalRoutes(tester).size(), 2u);
  EXPECT_EQ(openToasts(tester), std::vector<std::string>{"Link copied"});
  tester.pump(std::chrono::seconds(2));
}

}  // namespace
}  // namespace overlay_queries_test
}  // namespace plannora::ui
