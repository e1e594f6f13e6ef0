// Start-up's navigation registrations: the services resolve over what start-up registered, the
// deep-link listener feeds the notifier the tab host reads, and existing registrations stay.
#include "lib/app/navigation_dependencies.h"

#include <gtest/gtest.h>

#include "lib/app/deep_link_impl.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/shell/deep_link_handler.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace navigation_dependencies_test {
namespace {

// Runs one link through the real registrations, from the link source to the notifier, with
// recording fakes at the edges.
TEST(NavigationDependencies, ResolveOverStartUpsServices) {
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  auto links = std::make_shared<AppLinkSource>(std::string("https://plannora.app/#/?type=due_task_see_all"));
  auto analytics = std::make_shared<testing::RecordingAnalyticsService>();
  sl().registerSingleton<IAnalyticsService>(analytics);
  sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
  sl().registerSingleton<AppLinks>(links);
  std::vector<std::string> captured;
  registerNavigationDependencies({.captureFromUri = [&](const std::string& uri) { captured.push_back(uri); }});
  // This call passes empty hooks. Had it replaced the first registration, the link would not be
  // captured and the count below would be 0.
  registerNavigationDependencies();  // a second call changes nothing

  EXPECT_NE(sl().get<INavigator>(), nullptr);
  EXPECT_NE(sl().get<DeepLinkHandler>(), nullptr);
  sl().get<IDeepLinkManager>()->listenToDeepLink();
  // Runs the pending asynchronous work, so the link has reached the notifier before the checks.
  tester.runAsync();
  EXPECT_EQ(sl().get<DeepLinkNotifierModel>()->value().type, DeepLinkTypes::dueTasksSeeAll);
  EXPECT_EQ(captured.size(), 1u);
  // The event arriving in the recorder shows that the navigator was built over the analytics
  // service registered above.
  sl().get<INavigator>()->analyticEventLog("probe");
  EXPECT_EQ(analytics->events, std::vector<std::string>{"probe"});

  // The locator outlives the test, and the capture hook refers to a local vector, so all seven
  // types are removed here. The unary plus turns each lambda into a plain function pointer, giving
  // the list one element type.
  for (auto unregister : {+[] { sl().unregister<INavigator>(); }, +[] { sl().unregister<IDeepLinkManager>(); },
                          +[] { sl().unregister<DeepLinkHandler>(); },
                          +[] { sl().unregister<DeepLinkNotifierModel>(); },
                          +[] { sl().unregister<IAnalyticsService>(); },
                          +[] { sl().unregister<ISharedPreferenceService>(); }, +[] { sl().unregister<AppLinks>(); }})
    unregister();
}

}  // namespace
}  // namespace navigation_dependencies_test
}  // namespace plannora
