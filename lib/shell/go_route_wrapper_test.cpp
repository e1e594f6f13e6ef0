// The route wrapper ties a page's dependency scope to the page: registered before the page's
// start hook, removed after its end hook, and the exit logged; tagged scopes of two pages of
// one route live side by side.
#include "lib/shell/go_route_wrapper.h"

#include <gtest/gtest.h>

#include "lib/ui_common/navigator_service.h"
#include "platform/core/date_time.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace go_route_wrapper_test {
namespace {

// One ordered log that the navigator, the scope and the page hooks all append to, so a single
// comparison of the vector checks the order between them. They hold it by reference, so it must
// outlive them.
struct Journal {
  std::vector<std::string> lines;
};

// Takes the place of the app's navigator and records only analytics. The push methods finish at
// once with no result and popUntil does nothing, because the tests navigate through the GoRouter
// itself.
class RecordingNavigator final : public INavigator {
 public:
  explicit RecordingNavigator(Journal& journal) : journal_(journal) {}
  void analyticEventLog(const std::string& eventName, const boost::json::object& parameters) override {
    // Gives a line such as "screen_exit dispose:<tag> /details". at() throws when a key is absent,
    // so an event without one of these parameters cannot pass unnoticed.
    journal_.lines.push_back(eventName + " " + std::string(parameters.at("exit_method").as_string()) + " " +
                             std::string(parameters.at("screen_name").as_string()));
    // The time differs from run to run, so it is only checked to parse and stays out of the
    // journal, which is compared exactly.
    EXPECT_TRUE(DateTime::tryParse(std::string(parameters.at("timestamp").as_string())).has_value());
  }
  Task<std::optional<std::any>> pushNamed(ui::BuildContext&, std::string, RouteParameters, RouteParameters,
                                          std::any) override {
    co_return std::nullopt;
  }
  Task<std::optional<std::any>> pushReplacementNamed(ui::BuildContext&, std::string, RouteParameters,
                                                     RouteParameters, std::any) override {
    co_return std::nullopt;
  }
  void popUntil(ui::BuildContext&, const std::string&) override {}

 private:
  Journal& journal_;
};

// What a details page's scope registers: one state holder per tag.
struct DetailsCubit {
  std::string tag;
};

// Puts the tag into the registration name, "details-" + tag, so that scopes of several pages can
// hold the same type at the same time.
class DetailsDependencies final : public IDependencies {
 public:
  explicit DetailsDependencies(Journal& journal) : journal_(journal) {}
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override {
    // Written before the isRegistered check, so a repeated registration for one tag would still
    // show up as an extra line.
    journal_.lines.push_back("register " + tag.value_or("-"));
    std::string name = "details-" + tag.value_or("");
    if (!sl().isRegistered<DetailsCubit>(name)) {
      // The holder is built at the first get, after this method has returned, so the lambda keeps
      // its own copy of the tag instead of the reference parameter.
      sl().registerLazySingleton<DetailsCubit>([t = tag.value_or("")] { return std::make_shared<DetailsCubit>(t); },
                                               name);
    }
  }
  void dispose(const std::optional<std::string>& tag) override {
    journal_.lines.push_back("dispose " + tag.value_or("-"));
    std::string name = "details-" + tag.value_or("");
    // The check makes a dispose without a matching registration leave only its journal line.
    if (sl().isRegistered<DetailsCubit>(name)) sl().unregister<DetailsCubit>(name);
  }

 private:
  Journal& journal_;
};

// The app under test: a home page with a wrapped details page that can be pushed on top of it. The
// journal is declared first and so destroyed last, after the tester and the router whose callbacks
// write to it. Those callbacks capture this, so the object has to stay where it was built.
struct WrappedApp {
  Journal journal;
  ui::WidgetTester tester;
  std::shared_ptr<ui::GoRouter> router;

  WrappedApp() {
    // Registered before the first pump, so it is in place before a page can log its exit.
    sl().registerSingleton<INavigator>(std::make_shared<RecordingNavigator>(journal));
    router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
        .routes = {ui::GoRoute{.path = "/home-screen",
                               .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                 return ui::Text{.data = "home"};
                               }},
                   ui::GoRoute{.path = "/details",
                               .builder = [this](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
                                 return GoRouteWrapper{
                                     .routeName = "/details",
                                     .onStart = [this] { journal.lines.push_back("start"); },
                                     .onEnd = [this](ui::BuildContext&) { journal.lines.push_back("end"); },
                                     .dependencies = std::make_shared<DetailsDependencies>(journal),
                                     .tag = state.pageKey,
                                     .child = ui::Text{.data = "details " + state.pageKey}};
                               }}},
        .initialLocation = "/home-screen"});
    tester.pumpWidget(ui::GoRouterView{.router = router});
  }
  ~WrappedApp() {
    // The next test builds its own WrappedApp and registers INavigator again, so this registration
    // must not outlast the fixture.
    sl().unregister<INavigator>();
  }
  void push() {
    // The push runs as a separate task and its result is not waited for; the pump then builds the
    // page, so its journal lines are there when this method returns.
    spawn(tester.executor(), router->push("/details"), "push");
    tester.pump();
  }
};

TEST(GoRouteWrapper, RegistersBeforeStartAndDisposesAfterEndThenLogsTheExit) {
  WrappedApp app;
  app.push();
  ASSERT_EQ(app.journal.lines.size(), 2u);
  // The router chooses the page key, so the test reads the tag back from the first line and uses
  // it in the later expectations.
  const std::string tag = app.journal.lines[0].substr(std::string("register ").size());
  EXPECT_FALSE(tag.empty());
  EXPECT_EQ(app.journal.lines[1], "start");
  EXPECT_TRUE(sl().isRegistered<DetailsCubit>("details-" + tag));
  EXPECT_TRUE(app.tester.any(ui::find::text("details " + tag)));

  // A rebuild of the page keeps the scope: nothing registers again.
  app.tester.pump();
  EXPECT_EQ(app.journal.lines.size(), 2u);

  app.router->pop();
  app.tester.pump();
  // Comparing the whole journal also proves that nothing was registered, started or logged twice
  // between the push and the pop.
  EXPECT_EQ(app.journal.lines, (std::vector<std::string>{"register " + tag, "start", "end", "dispose " + tag,
                                                         "screen_exit dispose:" + tag + " /details"}));
  EXPECT_FALSE(sl().isRegistered<DetailsCubit>("details-" + tag));
}

// Both pages have the same path and differ only by page key, so removing the top page's scope must
// leave the lower one's registration in place.
TEST(GoRouteWrapper, TwoPagesOfOneRouteKeepSeparateScopes) {
  WrappedApp app;
  app.push();
  app.push();
  std::vector<std::string> tags;
  for (const std::string& line : app.journal.lines) {
    // 9 is the length of "register ", so the rest of the line is the tag.
    if (line.starts_with("register ")) tags.push_back(line.substr(9));
  }
  ASSERT_EQ(tags.size(), 2u);
  ASSERT_NE(tags[0], tags[1]);
  EXPECT_EQ(sl().get<DetailsCubit>("details-" + tags[1])->tag, tags[1]);

  app.router->pop();  // the top page: the second one
  app.tester.pump();
  EXPECT_FALSE(sl().isRegistered<DetailsCubit>("details-" + tags[1]));
  ASSERT_TRUE(sl().isRegistered<DetailsCubit>("details-" + tags[0]));
  // The first page's holder has not been requested before, so this get also shows that its lazy
  // factory still works after the second scope is gone.
  EXPECT_EQ(sl().get<DetailsCubit>("details-" + tags[0])->tag, tags[0]);

  app.router->pop();
  app.tester.pump();
  EXPECT_FALSE(sl().isRegistered<DetailsCubit>("details-" + tags[0]));
}

}  // namespace
}  // namespace go_route_wrapper_test
}  // namespace plannora
