// The scan entry as a student meets it: the supported timetables first, "Continue" to the
// hand-over, "Let's go!" opens the camera flow with the screen's onboarding flag; the close
// button leaves the screen, and does nothing when there is nothing below it.
#include "lib/features/scan_schedule/scan_schedule_screen.h"

#include <gtest/gtest.h>

#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/design/plannora_theme_style.h"
#include "lib/features/scan_schedule/scan_schedule_bloc.h"
#include "platform/ui/go_router.h"
#include "platform/ui/text.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace scan_schedule_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

struct App {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  std::shared_ptr<ui::GoRouter> router;

  explicit App(const std::string& location) {
    router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
        .routes = {ui::GoRoute{.path = "/menu",
                               .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                 // A bare marker text: finding it proves that the router is back
                                 // on the menu.
                                 return ui::Text{.data = "menu"};
                               }},
                   ui::GoRoute{.path = "/scan-schedule",
                               .builder = [](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                                 // A missing flag counts as false, as does a value other than
                                 // "true".
                                 auto flag = s.queryParameters.find("onboarding");
                                 return scanScheduleScreenPage(
                                     s.pageKey, flag != s.queryParameters.end() && flag->second == "true");
                               }},
                   ui::GoRoute{.path = "/onboarding-camera-screen",
                               .builder = [](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                                 // Prints the flag as received and "?" when it is absent, so a
                                 // dropped parameter cannot pass for "false".
                                 auto flag = s.queryParameters.find("onboarding");
                                 return ui::Text{.data = "camera onboarding=" +
                                                         (flag == s.queryParameters.end() ? std::string("?") : flag->second)};
                               }}},
        .initialLocation = location});
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    tester.pumpAndSettle();
  }
};

TEST(ScanScheduleScreen, ContinueThenLetsGoOpensTheCameraWithTheOnboardingFlag) {
  // Both values are run because a flag fixed to either one would pass a single round.
  for (const bool onboarding : {true, false}) {
    SCOPED_TRACE(onboarding ? "from the onboarding" : "from the app");
    // A new app for each round, so the second starts with a new router on the menu.
    App app("/menu");
    (void)app.router->push(std::string("/scan-schedule?onboarding=") + (onboarding ? "true" : "false"));
    app.tester.pumpAndSettle();
    ASSERT_TRUE(app.tester.any(find::text("Supported Schedules")));
    EXPECT_TRUE(app.tester.any(find::textContaining("supports only non-rotational schedules")));
    EXPECT_FALSE(app.tester.any(find::text("Let's go!")));

    app.tester.tap(find::text("Continue"));
    app.tester.pumpAndSettle();
    // Checked after settling, since the outgoing view can still be in the tree while the switcher
    // fades.
    EXPECT_FALSE(app.tester.any(find::text("Supported Schedules")));
    EXPECT_TRUE(app.tester.any(find::text("Let us upload your class schedule 🧑🏫")));

    app.tester.tap(find::text("Let's go!"));
    app.tester.pumpAndSettle();
    EXPECT_TRUE(app.tester.any(find::text(std::string("camera onboarding=") + (onboarding ? "true" : "false"))));
  }
}

TEST(ScanScheduleScreen, CloseLeavesWhenSomethingIsBelowAndOtherwiseStays) {
  {
    // The inner scope destroys this app, with its navigator service, before the next one is built.
    App app("/menu");
    (void)app.router->push("/scan-schedule");
    app.tester.pumpAndSettle();
    app.tester.tap(find::bySemanticsLabel("Close"));
    app.tester.pumpAndSettle();
    EXPECT_TRUE(app.tester.any(find::text("menu")));
  }
  // Starting directly on the screen leaves no page beneath it, the case in which the close button
  // must not pop.
  App alone("/scan-schedule");
  alone.tester.tap(find::bySemanticsLabel("Close"));
  alone.tester.pumpAndSettle();
  EXPECT_TRUE(alone.tester.any(find::text("Supported Schedules")));
}

// Drives the bloc without widgets, so no route scope closes it and the test does so itself.
TEST(ScanScheduleBloc, AViewChangeIsStoredWithItsStatus) {
  auto bloc = std::make_shared<ScanScheduleBloc>();
  EXPECT_EQ(bloc->state(), ScanScheduleState{});
  bloc->add({ScanScheduleActiveView::uploadSchedule});
  EXPECT_EQ(bloc->state().activeView, ScanScheduleActiveView::uploadSchedule);
  EXPECT_EQ(bloc->state().status, ScanScheduleStatus::viewUpdated);
  // The event handler copies the old state and changes two fields, so the remaining ones keep
  // their defaults.
  EXPECT_TRUE(bloc->state().scannedClasses.empty());
  bloc->close();
}

}  // namespace
}  // namespace scan_schedule_screen_test
}  // namespace plannora
