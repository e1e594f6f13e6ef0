// The context shortcuts: the tablet rule (the diagonal alone), closing the top modal view,
// dropping the keyboard focus, and the navigation shortcuts that forward to the navigation
// service and read the router's location.
#include "lib/ui_common/build_context_x.h"

#include <gtest/gtest.h>

#include "lib/ui_common/custom_bottom_sheet.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "lib/ui_common/screen_host_testing.h"
#include "platform/ui/focus.h"
#include "platform/ui/go_router.h"

namespace plannora {
namespace build_context_x_test {
namespace {

using testing::ScreenHost;

// The diagonals are about 1,187, 1,000, 938 and 1,456 against the limit of 1,100. The first two
// screens share the height 600 and still differ in the answer, and the last two are both portrait,
// so neither one side nor the orientation can be what decides.
TEST(IsTablet, IsDecidedByTheDiagonalAlone) {
  struct Case {
    ui::Size screen;
    bool tablet;
  };
  for (const Case& c : {Case{{1024, 600}, true}, Case{{800, 600}, false}, Case{{393, 852}, false},
                        Case{{834, 1194}, true}}) {
    // Names the screen size in a failure, since all cases share the one expectation below.
    SCOPED_TRACE(::testing::PrintToString(c.screen.width) + " x " + ::testing::PrintToString(c.screen.height));
    ScreenHost host(c.screen);
    EXPECT_EQ(isTablet(host.context()), c.tablet);
  }
}

TEST(CloseModalView, PopsASheetAndLeavesTheLastPage) {
  ScreenHost host;
  // The outer optional tells whether the task has finished; the inner one is the value the sheet
  // closed with. A sheet closed without a value therefore still fills the outer one.
  std::optional<std::optional<std::any>> closed;
  host.capture(showCustomBottomSheet(host.context(), ui::Text{.data = "sheet"}), closed);
  host.tester.pump();
  closeModalView(host.context());
  host.tester.pump();
  EXPECT_FALSE(host.tester.any(ui::find::text("sheet")));
  // closeModalView pops without a value, so only the end of the wait is checked here, not a
  // result.
  EXPECT_TRUE(closed.has_value());

  closeModalView(host.context());  // only the page is left: nothing happens
  host.tester.pump();
  EXPECT_TRUE(host.tester.any(ui::find::text("screen")));
}

TEST(UnFocus, TakesTheFocusAway) {
  ScreenHost host;
  ui::FocusNode node;
  // The focus is set through the manager but dropped through the scope of the host's context, so
  // the test also shows that both act on the same focus.
  ui::FocusManager::instance().setFocus(&node);
  unFocus(host.context());
  EXPECT_FALSE(node.hasFocus());
}

// Records what the shortcuts hand to the navigation service.
class RecordingNavigator final : public INavigator {
 public:
  // One entry per call, a verb and the name it was given, so a single comparison checks the order
  // and the targets together.
  std::vector<std::string> calls;
  boost::json::object lastParameters;
  NamedRouteOptions lastPush;
  void analyticEventLog(const std::string& eventName, const boost::json::object& parameters) override {
    calls.push_back("event " + eventName);
    lastParameters = parameters;
  }
  Task<std::optional<std::any>> pushNamed(ui::BuildContext&, std::string routeName, RouteParameters pathParameters,
                                          RouteParameters queryParameters, std::any extra) override {
    calls.push_back("push " + routeName);
    // The values follow the field order of NamedRouteOptions (arguments, query, path), not the
    // order of this method's parameters. Both maps come in as RouteParameters, so swapping them
    // would still compile.
    lastPush = {extra, queryParameters, pathParameters};
    // Wrapped as a std::string on purpose: std::any gives a value back only as the exact type
    // stored, and a bare literal would be stored as a const char*.
    co_return std::any(std::string("saved"));
  }
  Task<std::optional<std::any>> pushReplacementNamed(ui::BuildContext&, std::string routeName, RouteParameters,
                                                     RouteParameters, std::any) override {
    calls.push_back("replace " + routeName);
    co_return std::nullopt;
  }
  void popUntil(ui::BuildContext&, const std::string& routeName) override { calls.push_back("popUntil " + routeName); }
};

TEST(GoRouterContextExtension, ForwardsToTheNavigationService) {
  ScreenHost host;
  // The test keeps its own shared pointer, so the records can still be read after the service is
  // unregistered.
  auto navigator = std::make_shared<RecordingNavigator>();
  sl().registerSingleton<INavigator>(navigator);
  onAnalytics(host.context(), "error_log", {{"error_message", "Server down"}});
  std::optional<std::optional<std::string>> pushed;
  std::optional<std::optional<int>> mistyped;
  std::optional<std::optional<std::any>> replaced;
  host.capture(toNamed<std::string>(host.context(), "/task-form",
                                    {.arguments = 7, .queryParameters = {{"tab", "2"}}, .pathParameters = {{"id", "9"}}}),
               pushed);
  // The recorder answers this push with the string "saved" as well, which is not an int.
  host.capture(toNamed<int>(host.context(), "/task-form"), mistyped);
  host.capture(toReplacementNamed(host.context(), "/home-screen"), replaced);
  host.tester.runAsync();
  // Called after the captured tasks have run, so its record comes last in the expected list.
  popUntil(host.context(), "/home-screen");
  // Unregistered before the checks, because a failing ASSERT leaves the test at once and would
  // keep the recorder registered for later tests.
  sl().unregister<INavigator>();

  EXPECT_EQ(navigator->calls, (std::vector<std::string>{"event error_log", "push /task-form", "push /task-form",
                                                         "replace /home-screen", "popUntil /home-screen"}));
  EXPECT_EQ(navigator->lastParameters.at("error_message"), "Server down");
  EXPECT_EQ(pushed, std::optional<std::optional<std::string>>("saved"));
  // An ASSERT rather than an EXPECT, since the next line dereferences the optional.
  ASSERT_TRUE(mistyped.has_value());
  EXPECT_FALSE(mistyped->has_value());  // a result of another type reads as none
  EXPECT_TRUE(replaced.has_value());
}

TEST(GoRouterContextExtension, CurrentRouteIsTheRoutersLocation) {
  ui::WidgetTester tester;
  // The page builder below hands this key to the screen body, which gives the test a context
  // inside the router's page.
  ui::GlobalKey<testing::ScreenBodyState> screen;
  auto page = [&screen](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
    return testing::ScreenBody{.key = screen};
  };
  // "search" has no leading slash and is nested under the home route, so its full location is
  // /home-screen/search.
  auto router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
      .routes = {ui::GoRoute{.path = "/home-screen", .name = "/home-screen", .builder = page,
                             .routes = {ui::GoRoute{.path = "search", .builder = [](ui::BuildContext&, const ui::GoRouterState&)
                                                                         -> ui::Widget { return ui::Text{.data = "search"}; }}}}},
      .initialLocation = "/home-screen"});
  tester.pumpWidget(ui::GoRouterView{.router = router});
  EXPECT_EQ(currentRoute(*screen.currentContext()), "/home-screen");
  (void)router->push("/home-screen/search?q=maths");
  tester.pump();
  // The context still belongs to the home page, yet the answer is the pushed location with its
  // query: the router's place counts, not the page that asks.
  EXPECT_EQ(currentRoute(*screen.currentContext()), "/home-screen/search?q=maths");
}

}  // namespace
}  // namespace build_context_x_test
}  // namespace plannora
