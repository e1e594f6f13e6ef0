// The router's contracts: locations to pages (path and query parameters, names, unknown
// locations), redirects, tab shells that keep each branch's stack, push results, popUntil,
// pushReplacement and the observers that screen analytics listen on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/task.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/shell.h"
#include "platform/ui/stack.h"
#include "platform/ui/flex.h"
#include "platform/ui/text.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::ui {
namespace go_router_test {
namespace {

// A page that counts taps, so a test can see whether its State survived.
class CounterPageState;
// The label is plain configuration, while the tap count lives in the State. The text joins both,
// so a new page labelled "home" reads "home 0" and reads "home 1" after one tap. A page whose
// State was thrown away and built again would be back at 0, which is how the shell tests tell a
// kept page from a rebuilt one.
struct CounterPage {
  Key key;
  std::string label;
  using State = CounterPageState;
};
class CounterPageState : public State<CounterPage> {
 public:
  int taps = 0;
  Widget build(BuildContext&) override {
    return GestureDetector{.behavior = HitTestBehavior::opaque,
                           .onTap = [this] { setState([&] { ++taps; }); },
                           .child = Text{.data = widget().label + " " + std::to_string(taps)}};
  }
};

// Builds a route builder that ignores the state it is given. The lambda holds its own copy of the
// label because it runs long after this call has returned. Routes that show path parameters write
// their own builder instead.
GoRouterWidgetBuilder page(std::string label) {
  return [label](BuildContext&, const GoRouterState&) -> Widget { return CounterPage{.label = label}; };
}

// The frame around the shell's branches: the current branch's content with a row of two tab labels
// at the bottom. The tests switch branches by tapping these labels, so goBranch is reached through
// the shell handle and not through the router.
struct TabHost {
  StatefulNavigationShell shell;
  Widget build(BuildContext&) const {
    std::vector<Widget> tabs;
    // The loop index is the branch index, so the bound has to match the number of branches the
    // fixture declares. The second argument of goBranch is true only for the tab already shown:
    // with branch 0 current, "tab0" calls goBranch(0, true) and resets that branch, while "tab1"
    // calls goBranch(1, false) and leaves the stacks as they are. Each handler holds its own copy
    // of the shell handle.
    for (int i = 0; i < 2; ++i)
      tabs.push_back(GestureDetector{.behavior = HitTestBehavior::opaque,
                                     .onTap = [shell = shell, i] { shell.goBranch(i, i == shell.currentIndex()); },
                                     .child = Text{.data = "tab" + std::to_string(i)}});
    return Stack{.fit = StackFit::expand,
                 .children = {shell, Positioned{.left = 0, .bottom = 0, .child = Row{.children = tabs}}}};
  }
};

// Turns every navigator callback into one line of text, so a test can compare the whole sequence,
// order included, with a list of strings.
class RecordingObserver : public NavigatorObserver {
 public:
  std::vector<std::string> events;
  // A null route becomes "-", as for the first page, which has nothing below it: "push /login over
  // -".
  static std::string nameOf(const Route* r) { return r ? r->settings().name : "-"; }
  void didPush(Route& route, Route* previous) override { events.push_back("push " + nameOf(&route) + " over " + nameOf(previous)); }
  void didPop(Route& route, Route* previous) override { events.push_back("pop " + nameOf(&route) + " to " + nameOf(previous)); }
  // The new route is the first parameter, but the text names the old one first: "replace /splash
  // by user".
  void didReplace(Route* newRoute, Route* oldRoute) override {
    events.push_back("replace " + nameOf(oldRoute) + " by " + nameOf(newRoute));
  }
  void didRemove(Route& route, Route*) override { events.push_back("remove " + nameOf(&route)); }
};

// A router with every kind of route the tests need, kept together with its observer. The redirect
// lambda captures this object's address, so a Fixture has to stay where it was built for as long
// as its router is used; a copy would share a router that still writes to the first object.
struct Fixture {
  // Used twice below: as the router's root navigator key and as the editor route's
  // parentNavigatorKey. Both must be the same key for the editor to open above the shell.
  GlobalKey<NavigatorState> rootKey;
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
  std::vector<std::string> redirectsSeen;
  std::shared_ptr<GoRouter> router;

  explicit Fixture(std::string initial = "/home") {
    GoRouter::Config c;
    c.navigatorKey = rootKey;
    c.initialLocation = std::move(initial);
    c.observers = {observer};
    c.redirect = [this](BuildContext&, const GoRouterState& s) -> std::optional<std::string> {
      redirectsSeen.push_back(s.location());
      // An absolute address has a host, a plain in-app path has none. The redirect runs again on
      // its own target, and "/splash" has no host, so the second round returns nothing and the
      // chain ends there.
      if (!s.uri.host().empty()) return "/splash";  // opened from a web link
      return std::nullopt;
    };
    // Child paths are relative to their parent: "detail/:id" under "/home" matches
    // "/home/detail/7". Names are free text and need not look like paths, as "user" and "editor"
    // show. The routes with only a redirect have no page of their own.
    c.routes = {
        GoRoute{.path = "/splash", .name = "/splash", .builder = page("splash")},
        GoRoute{.path = "/login", .name = "/login", .builder = page("login")},
        GoRoute{.path = "/old-login",
                .redirect = [](BuildContext&, const GoRouterState&) { return std::optional<std::string>("/login"); }},
        GoRoute{.path = "/loop-a",
                .redirect = [](BuildContext&, const GoRouterState&) { return std::optional<std::string>("/loop-b"); }},
        GoRoute{.path = "/loop-b",
                .redirect = [](BuildContext&, const GoRouterState&) { return std::optional<std::string>("/loop-a"); }},
        GoRoute{.path = "/user/:id",
                .name = "user",
                .builder = [](BuildContext&, const GoRouterState& s) -> Widget {
                  // The id is part of the path, so a match always supplies it and at() is enough.
                  // The tab is an optional query parameter, so it is looked up first and shown as
                  // "-" when absent.
                  auto tab = s.queryParameters.find("tab");
                  return Text{.data = "user " + s.pathParameters.at("id") + " tab " +
                                      (tab == s.queryParameters.end() ? "-" : tab->second)};
                }},
        StatefulShellRoute{
            .builder = [](BuildContext&, const GoRouterState&, const StatefulNavigationShell& shell) -> Widget {
              return TabHost{.shell = shell};
            },
            .branches = {
                StatefulShellBranch{.routes = {GoRoute{
                                        .path = "/home",
                                        .name = "/home",
                                        .builder = page("home"),
                                        .routes = {GoRoute{.path = "detail/:id",
                                                           .name = "/home/detail",
                                                           .builder = [](BuildContext&, const GoRouterState& s) -> Widget {
                                                             return CounterPage{.label = "detail" + s.pathParameters.at("id")};
                                                           }},
                                                   GoRoute{.path = "editor",
                                                           .name = "editor",
                                                           .builder = page("editor"),
                                                           .parentNavigatorKey = rootKey}}}}},
                StatefulShellBranch{.routes = {GoRoute{.path = "/calendar",
                                                       .name = "/calendar",
                                                       .builder = page("calendar"),
                                                       .routes = {GoRoute{.path = "day", .name = "day", .builder = page("day")}}}}},
            }},
    };
    router = std::make_shared<GoRouter>(std::move(c));
  }
  Widget app() const { return GoRouterView{.router = router}; }
};

// Starts waiting for a pushed route's result; `out` is set when it completes.
template <class T>
void capture(WidgetTester& tester, Task<std::optional<T>> task, std::optional<std::optional<T>>& out) {
  // The two optionals answer different questions. The outer one is empty while the page is still
  // open; the inner one is empty when the page closed without a value. `out` is captured by
  // reference and must outlive the task. The push itself has already happened when push() returns,
  // because the location is pushed before the waiting task is made, so callers that want no result
  // can drop the task.
  spawn(tester.executor(), std::move(task), [&out](std::exception_ptr, std::optional<T> v) { out = std::move(v); });
}

TEST(GoRouter, PathAndQueryParametersReachTheBuilder) {
  WidgetTester tester;
  Fixture f("/user/42?tab=tasks&tab=notes");
  tester.pumpWidget(f.app());
  // A key given twice keeps its last value.
  EXPECT_TRUE(tester.any(find::text("user 42 tab notes")));
  // The location keeps both tab values as they were given; only the parameter map reduces them to
  // the last one.
  EXPECT_EQ(f.router->location(), "/user/42?tab=tasks&tab=notes");
  // The pattern of the matched route, not the path with 42 filled in.
  EXPECT_EQ(f.router->currentState()->fullPath, "/user/:id");
}

TEST(GoRouter, NamedLocationsEncodeEachParameterAsOneSegment) {
  Fixture f;
  // The slash in the id is escaped so it cannot split the path into another segment, and the
  // ampersand so it cannot start another query parameter.
  EXPECT_EQ(f.router->namedLocation("user", {{"id", "a/b c"}}, {{"q", "x&y"}}), "/user/a%2Fb%20c?q=x%26y");
  EXPECT_EQ(f.router->namedLocation("/home/detail", {{"id", "7"}}), "/home/detail/7");
  // An unknown name and a missing path parameter, here the id, raise the same exception type.
  EXPECT_THROW(f.router->namedLocation("nobody"), std::invalid_argument);
  EXPECT_THROW(f.router->namedLocation("user"), std::invalid_argument);

  WidgetTester tester;
  tester.pumpWidget(f.app());
  // The way back: the id travels as one escaped segment and reaches the builder decoded, slash
  // included.
  f.router->goNamed("user", {{"id", "a/b"}});
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("user a/b tab -")));
}

TEST(GoRouter, UnknownLocationShowsTheErrorPage) {
  WidgetTester tester;
  Fixture f("/nowhere");
  tester.pumpWidget(f.app());
  EXPECT_TRUE(tester.any(find::text("Page Not Found")));
  EXPECT_TRUE(tester.any(find::text("no routes for location: /nowhere")));
  // The error page is an ordinary entry that the next go() replaces.
  f.router->go("/login");
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("Page Not Found")));
}

TEST(GoRouter, RedirectsRunOnEveryNavigation) {
  struct Case {
    const char* note;
    const char* location;
    const char* shown;  // text expected on screen
    // Where the router ends up after the redirects. The web link loses its path and query to
    // "/splash", but a loop has no valid target, so the location asked for stays.
    const char* finalLocation;
  };
  const Case cases[] = {
      {"route-level redirect", "/old-login", "login 0", "/login"},
      {"a web link with a host lands on the splash page", "https://plannora.app/home?x=1", "splash 0", "/splash"},
      {"a redirect loop is an error", "/loop-a", "Page Not Found", "/loop-a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Each case gets its own tester and router, so no page or tap count carries over from the one
    // before.
    WidgetTester tester;
    Fixture f("/login");
    tester.pumpWidget(f.app());
    f.router->go(c.location);
    tester.pump();
    EXPECT_TRUE(tester.any(find::text(c.shown)));
    EXPECT_EQ(f.router->location(), c.finalLocation);
  }
  WidgetTester tester;
  Fixture f("/login");
  tester.pumpWidget(f.app());
  f.router->go("/loop-a");
  tester.pump();
  EXPECT_TRUE(tester.any(find::textContaining("redirect loop detected")));
}

TEST(GoRouterShell, EachBranchKeepsItsStackAndStateAcrossTabSwitches) {
  WidgetTester tester;
  Fixture f;
  tester.pumpWidget(f.app());
  // Marks the home page with one tap; "home 1" at the end of the pop below can then only come from
  // this same State.
  tester.tap(find::text("home 0"));
  tester.pump();
  (void)f.router->push("/home/detail/1");
  tester.pump();
  tester.tap(find::text("detail1 0"));
  tester.pump();
  EXPECT_EQ(f.router->location(), "/home/detail/1");
  // The covered home page is offstage, still alive.
  EXPECT_FALSE(tester.any(find::text("home 1")));

  // The first visit to the calendar branch, which has no stack yet, so it opens at the branch's
  // first location.
  tester.tap(find::text("tab1"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("calendar 0")));
  EXPECT_EQ(f.router->location(), "/calendar");
  (void)f.router->push("/calendar/day");
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("day 0")));

  tester.tap(find::text("tab0"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("detail1 1")));  // same page, same State
  EXPECT_EQ(f.router->location(), "/home/detail/1");
  // Pops only in the home branch. The calendar branch still holds its day page, which the last
  // switch checks.
  f.router->pop();
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("home 1")));

  tester.tap(find::text("tab1"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("day 0")));
}

TEST(GoRouterShell, APagePushedOntoABranchNeverShownPopsBackToThatBranchsRoot) {
  WidgetTester tester;
  Fixture f;
  tester.pumpWidget(f.app());
  EXPECT_TRUE(tester.any(find::text("home 0")));
  std::optional<std::optional<std::any>> dayResult;
  capture(tester, f.router->push("/calendar/day"), dayResult);
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("day 0")));
  EXPECT_EQ(f.router->location(), "/calendar/day");
  // Only the day page was pushed, yet there is something to go back to: the branch was given its
  // root page, the calendar, underneath.
  EXPECT_TRUE(f.router->canPop());
  // The value travels as std::any, so it has to be a std::string here; a bare literal would be
  // stored as a const char* and the any_cast below would throw.
  EXPECT_TRUE(f.router->pop(std::string("done")));
  tester.pumpAndSettle();
  tester.runAsync();
  EXPECT_TRUE(tester.any(find::text("calendar 0")));
  ASSERT_TRUE(dayResult && *dayResult);
  EXPECT_EQ(std::any_cast<std::string>(**dayResult), "done");
}

TEST(GoRouterShell, RetappingTheCurrentTabPopsItsStackToTheRoot) {
  WidgetTester tester;
  Fixture f;
  tester.pumpWidget(f.app());
  tester.tap(find::text("home 0"));
  std::optional<std::optional<std::any>> detailResult;
  capture(tester, f.router->push("/home/detail/1"), detailResult);
  (void)f.router->push("/home/detail/2");
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("detail2 0")));

  // The home branch is current, so this tap resets it. Both detail pages go at once, and their
  // waiting results complete without a value.
  tester.tap(find::text("tab0"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("home 1")));  // the root page kept its State
  EXPECT_FALSE(tester.any(find::textContaining("detail")));
  EXPECT_EQ(f.router->location(), "/home");
  EXPECT_FALSE(f.router->canPop());
  ASSERT_TRUE(detailResult.has_value());
  EXPECT_FALSE(detailResult->has_value());  // closed without a value
}

TEST(GoRouter, PushCompletesWithThePoppedValue) {
  WidgetTester tester;
  Fixture f;
  tester.pumpWidget(f.app());
  std::optional<std::optional<std::string>> got;
  capture(tester, f.router->push<std::string>("/home/detail/9", std::string("extra")), got);
  tester.pump();
  // The suffix comes from the router's push counter, so pushing one location twice gives two
  // different page keys. This is the first push, hence p1.
  EXPECT_EQ(f.router->currentState()->pageKey, "/home/detail/9-p1");
  EXPECT_EQ(std::any_cast<std::string>(f.router->currentState()->extra), "extra");
  EXPECT_FALSE(got.has_value());
  EXPECT_TRUE(f.router->pop(std::string("saved")));
  tester.pump();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, "saved");
}

TEST(GoRouter, APageOnTheRootNavigatorCoversTheShell) {
  WidgetTester tester;
  Fixture f;
  tester.pumpWidget(f.app());
  (void)f.router->push("/home/editor");
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("editor 0")));
  // The editor is declared under "/home" inside the first branch, but its parentNavigatorKey puts
  // the page on the root navigator, over the shell and its tab bar.
  EXPECT_FALSE(tester.any(find::text("tab0")));  // the shell is covered
  f.router->pop();
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("tab0")));
}

TEST(GoRouter, PopUntilStopsAtTheFirstAcceptedRoute) {
  WidgetTester tester;
  Fixture f;
  tester.pumpWidget(f.app());
  for (const char* l : {"/home/detail/1", "/home/detail/2", "/home/detail/3"}) (void)f.router->push(l);
  tester.pump();
  // The predicate reads the id before anything else, so it relies on being asked about detail
  // pages only. It refuses 3 and 2 and accepts 1, and the home page, which has no id, is not
  // reached.
  f.router->popUntil([](const GoRouterState& s) { return s.pathParameters.at("id") == "1" || s.name == "/home"; });
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("detail1 0")));
  // No route name contains this word, so detail 1 is popped and the home page, the last one in its
  // branch, stays.
  f.router->popUntil([](const GoRouterState& s) { return s.name.find("nothing") != std::string::npos; });
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("home 0")));  // stops when nothing more can pop
}

TEST(GoRouter, ObserversHearPushPopAndReplace) {
  WidgetTester tester;
  // Starts outside the shell, so every page in this test lives on the root navigator, the one the
  // observer is attached to.
  Fixture f("/login");
  tester.pumpWidget(f.app());
  (void)f.router->push("/splash");
  // A frame runs after each step so that the navigator sees the changes one at a time.
  tester.pump();
  (void)f.router->pushReplacement("/user/1");
  tester.pump();
  f.router->pop();
  tester.pump();
  f.router->go("/splash");
  tester.pump();
  // Events carry the route's name, not its location: "/user/1" appears as "user". The final go()
  // swaps one single page for another, which is heard as a replace and not as a pop and a push.
  EXPECT_EQ(f.observer->events, (std::vector<std::string>{
                                    "push /login over -",
                                    "push /splash over /login",
                                    "replace /splash by user",
                                    "pop user to /login",
                                    "replace /login by /splash",
                                }));
}

}  // namespace
}  // namespace go_router_test
}  // namespace plannora::ui
