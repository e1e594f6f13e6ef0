// The navigation service logs each named navigation before it performs it, also when the
// navigation then fails, and pops to the route whose name contains the given one.
#include "lib/app/navigator_impl.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/shell/navigator_key.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace navigator_impl_test {
namespace {

// Records each event with the location shown when it was logged.
class RecordingAnalytics final : public IAnalyticsService {
 public:
  std::shared_ptr<ui::GoRouter> router;
  std::vector<std::pair<std::string, std::string>> events;  // name, location at that moment

  Task<void> init() override { co_return; }
  Task<void> setUser(std::optional<std::string>) override { co_return; }
  void logAppEvent(const std::string& name, const boost::json::object&) override {
    events.emplace_back(name, router->location());
  }
  void logInAppMessagingEvent(const std::string&) override {}
  void logAppOpen() override {}
  Task<void> syncAcquisitionAttribution() override { co_return; }
};

struct Fixture {
  testing::ScopedNavigatorService navigation;  // the tab host's page logs its exit through it
  ui::WidgetTester tester;
  std::shared_ptr<ui::GoRouter> router = AppPages::create("/activities-screen");
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  NavigatorImpl navigator{analytics};

  Fixture() {
    analytics->router = router;
    // In the app's theme, as every screen is shown.
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  }
  ui::BuildContext& context() { return *navigatorKey().currentContext(); }
};

TEST(NavigatorImpl, LogsTheRouteNameBeforePushing) {
  Fixture f;
  auto result = f.navigator.pushNamed(f.context(), "/i-cal-screen");
  f.tester.pump();
  EXPECT_EQ(f.router->location(), "/i-cal-screen");
  ASSERT_EQ(f.analytics->events.size(), 1u);
  EXPECT_EQ(f.analytics->events[0], std::make_pair(std::string("/i-cal-screen"), std::string("/activities-screen")));

  auto replaced = f.navigator.pushReplacementNamed(f.context(), "/parent-portal-landing-screen");
  f.tester.pump();
  EXPECT_EQ(f.router->location(), "/parent-portal-landing-screen");
  EXPECT_EQ(f.analytics->events.back(),
            std::make_pair(std::string("/parent-portal-landing-screen"), std::string("/i-cal-screen")));
  EXPECT_TRUE(f.router->canPop());  // the replaced page was the top one, the tab host stays below
}

TEST(NavigatorImpl, AFailedNavigationIsStillLoggedAndItsTaskThrows) {
  Fixture f;
  auto result = f.navigator.pushNamed(f.context(), "/no-such-screen");
  ASSERT_EQ(f.analytics->events.size(), 1u);
  EXPECT_EQ(f.analytics->events[0].first, "/no-such-screen");
  std::exception_ptr error;
  bool done = false;
  spawn(f.tester.executor(), std::move(result), [&](std::exception_ptr e, std::optional<std::any>) {
    error = e;
    done = true;
  });
  f.tester.runAsync();
  ASSERT_TRUE(done);
  EXPECT_THROW(std::rethrow_exception(error), std::invalid_argument);
  EXPECT_EQ(f.router->location(), "/activities-screen");
}

TEST(NavigatorImpl, PopUntilStopsAtTheRouteWhoseNameContainsTheGivenOne) {
  Fixture f;
  auto a = f.navigator.pushNamed(f.context(), "/i-cal-screen");
  auto b = f.navigator.pushNamed(f.context(), "/widget-settings-screen");
  auto c = f.navigator.pushNamed(f.context(), "/parent-portal-landing-screen");
  f.tester.pump();
  f.navigator.popUntil(f.context(), "i-cal");
  f.tester.pump();
  EXPECT_EQ(f.router->location(), "/i-cal-screen");
  EXPECT_EQ(f.analytics->events.back().first, "i-cal");
  // Let the popped pages' results complete.
  f.tester.runAsync();
}

}  // namespace
}  // namespace navigator_impl_test
}  // namespace plannora
