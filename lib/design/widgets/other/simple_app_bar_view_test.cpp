// The screen app bar: title, back button and trailing widget in their places, its colours,
// and what the back button does with and without a handler of the owner's.
#include "lib/design/widgets/other/simple_app_bar_view.h"

#include <gtest/gtest.h>

#include "lib/design/buttons/custom_button.h"
#include "lib/design/design_testing.h"
#include "lib/design/shared_color_groups.h"
#include "platform/ui/flex.h"
#include "platform/ui/focus.h"
#include "platform/ui/go_router.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace simple_app_bar_view_test {
namespace {

using namespace ui;

// A bar over a text field, on a navigator the test can push to. Members are destroyed in reverse
// order, so the tester and its tree go before the focus node that the text field points to.
struct Screen {
  FocusNode focus;  // outlives the tree
  WidgetTester t;
  GlobalKey<NavigatorState> navigator;

  // Shows the bar's screen either as the root page or, when pushed, on top of a plain "Home" page.
  void open(SimpleAppBarView bar, bool pushed) {
    // The text field gives the tests something to focus, so that closing the keyboard can be
    // observed.
    Widget screen = Column{.children = {bar, TextField{.focusNode = &focus}}};
    Widget home = pushed ? Widget(Text{.data = "Home"}) : screen;
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                 Navigator{.key = navigator, .pages = {Page{.key = "home", .child = home}}}));
    // The key has a navigator state only once pumpWidget has mounted the tree, so the push has to
    // come after it.
    if (pushed) navigator.currentState()->pushRoute(std::make_shared<PageRoute>(Page{.key = "settings", .child = screen}));
    t.pumpAndSettle();
  }
};

// Checks the layout and the default colours on a screen with a status bar and a bottom inset.
TEST(SimpleAppBarView, TitleCentredBackAtTheStartTrailingAtTheEnd) {
  Screen s;
  // The insets run left, top, right, bottom: 47 for the status bar and 34 at the bottom.
  s.t.setMediaQuery({.size = {393, 852}, .padding = EdgeInsets{0, 47, 0, 34}});
  s.open(SimpleAppBarView{.title = "Widget Settings", .trailing = Text{.data = "Save"}}, false);
  const Rect bar = s.t.getRect(find::byType<SimpleAppBarView>());
  EXPECT_EQ(bar.top, 0);
  // 123 in all; had the bar taken the bottom inset too, it would be 157.
  EXPECT_EQ(bar.height, 47 + 76) << "76 below the status bar; the bottom inset is not taken";
  EXPECT_NEAR(s.t.getCenter(find::text("Widget Settings")).dx, 393 / 2.0, 0.5);
  // Half of the bar's 76 is 38, so the title's centre lies at 47 + 38 = 85, below the status bar
  // and not in the middle of the whole 123.
  EXPECT_NEAR(s.t.getCenter(find::text("Widget Settings")).dy, 47 + 38, 0.5);
  // The button is there although this is the root page: showBack decides whether it appears, not
  // whether there is a route to pop.
  const Rect back = s.t.getRect(find::byType<RoundedButton>());
  EXPECT_EQ(back.left, 20);
  EXPECT_EQ(back.width, 48);
  EXPECT_NEAR(back.center().dy, 47 + 38, 0.5);
  EXPECT_NEAR(s.t.getRect(find::text("Save")).right(), 393 - 20, 0.5);
  EXPECT_EQ(s.t.textStyle(find::text("Widget Settings")).color, NewDesignSystemColors::light().textColor);
  EXPECT_EQ(s.t.textStyle(find::text("Widget Settings")).fontSize, 16);
  EXPECT_EQ(s.t.widget<RoundedButton>(find::byType<RoundedButton>()).backgroundColor, NewDesignSystemColors::light().cardColor);
  EXPECT_EQ(SimpleAppBarView::preferredSize().height, 76);
}

TEST(SimpleAppBarView, WithoutTheBackFlagThereIsNoButton) {
  Screen s;
  // The page is pushed, so a way back exists and the flag alone is what removes the button.
  s.open(SimpleAppBarView{.title = "Search", .showBack = false}, true);
  EXPECT_FALSE(s.t.any(find::byType<RoundedButton>()));
  EXPECT_TRUE(s.t.any(find::text("Search")));
}

// There is no GoRouter in this tree, so the default handler takes its navigator branch: it pops
// when something lies below and otherwise stays.
TEST(SimpleAppBarView, DefaultBackClosesTheKeyboardThenLeavesWhenThereIsAPageBelow) {
  struct Case {
    const char* note;
    bool pushed;
    bool leaves;
  };
  for (const Case& c : {Case{"a pushed page goes back", true, true}, Case{"the root page stays", false, false}}) {
    SCOPED_TRACE(c.note);
    Screen s;
    s.open(SimpleAppBarView{.title = "Settings"}, c.pushed);
    s.focus.requestFocus();
    s.t.pump();
    // Without this check the later "no focus" expectation could pass on a field that never had
    // focus.
    ASSERT_TRUE(s.focus.hasFocus());
    s.t.tap(find::bySemanticsLabel("Back"));
    s.t.pumpAndSettle();
    // Expected in both cases, because the focus is dropped before the handler looks for a route to
    // pop.
    EXPECT_FALSE(s.focus.hasFocus());
    EXPECT_EQ(s.t.any(find::text("Settings")), !c.leaves);
    EXPECT_EQ(s.t.any(find::text("Home")), c.leaves);
  }
}

// A settings screen opened first (the device panel's route menu, a link) has nothing below it:
// Back leads to the dashboard instead of doing nothing; one opened over another goes back to it.
TEST(SimpleAppBarView, DefaultBackFromAScreenOpenedFirstGoesToTheDashboard) {
  struct Case {
    const char* note;
    const char* opened;
    const char* after;  // the page Back leads to
  };
  // The nested path puts the settings page beneath the opened one, so the router can pop. The
  // single path has nothing beneath it, and the handler goes to "/home-screen" instead.
  const Case cases[] = {{"a first page", "/general-screen", "Dashboard page"},
                        {"a page over another", "/settings-screen/general-screen", "Settings page"}};
  // Makes a route builder for a page with the bar on top. The body text is the title plus " page",
  // so a search for "Settings page" cannot match the bar's title. The closure keeps just the
  // pointer, which is fine for the string literals passed here.
  auto page = [](const char* text) {
    return [text](BuildContext&, const GoRouterState&) -> Widget {
      return Column{.children = {SimpleAppBarView{.title = text}, Text{.data = std::string(text) + " page"}}};
    };
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester t;
    auto router = std::make_shared<GoRouter>(GoRouter::Config{
        .routes = {GoRoute{.path = "/home-screen", .builder = page("Dashboard")},
                   GoRoute{.path = "/general-screen", .builder = page("Schedule Setup")},
                   GoRoute{.path = "/settings-screen", .builder = page("Settings"),
                           .routes = {GoRoute{.path = "general-screen", .builder = page("Schedule Setup")}}}},
        .initialLocation = c.opened});
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light, GoRouterView{.router = router}));
    t.pumpAndSettle();
    ASSERT_TRUE(t.any(find::text("Schedule Setup page")));
    // The page underneath may have a "Back" of its own in the tree, so the last match is taken.
    t.tap(find::bySemanticsLabel("Back").last());  // the screen in front
    t.pumpAndSettle();
    EXPECT_TRUE(t.any(find::text(c.after)));
    EXPECT_FALSE(t.any(find::text("Schedule Setup page")));
    // Takes the router's view out of the tree while this round's router is still in scope.
    t.pumpWidget(SizedBox{});
  }
}

// The page is pushed, so the default handler would have popped it; the title still being there
// shows that the default did not run as well.
TEST(SimpleAppBarView, AGivenBackHandlerReplacesTheDefault) {
  Screen s;
  int backs = 0;
  s.open(SimpleAppBarView{.title = "Settings", .onBack = [&] { ++backs; }, .backButtonColor = Color{0xFF112233}}, true);
  s.t.tap(find::bySemanticsLabel("Back"));
  s.t.pumpAndSettle();
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(s.t.any(find::text("Settings"))) << "the owner decides whether to leave";
  EXPECT_EQ(s.t.widget<RoundedButton>(find::byType<RoundedButton>()).backgroundColor, (Color{0xFF112233}));
}

}  // namespace
}  // namespace simple_app_bar_view_test
}  // namespace plannora
