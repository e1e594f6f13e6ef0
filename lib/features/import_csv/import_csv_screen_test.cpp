// The archive import screen on a router: opened from a route that sets up none of its objects it
// shows nothing instead of failing; opened through its own page it shows the guide, and leaving
// it removes its state holder while the last frames are still drawn.
#include "lib/features/import_csv/import_csv_screen.h"

#include <gtest/gtest.h>

#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/design/plannora_theme_style.h"
#include "lib/features/import_csv/import_csv_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace import_csv_screen_test {
namespace {

namespace find = ui::find;

// Members are destroyed in reverse order, so the navigator service outlives both the tester and
// the router. The "/bare" route builds the screen without its dependency scope, while
// "/import-csv-screen" goes through the page function that sets the scope up.
struct Routed {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  std::shared_ptr<ui::GoRouter> router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
      .routes = {ui::GoRoute{.path = "/home-screen",
                             .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                               return ui::Text{.data = "home"};
                             }},
                 ui::GoRoute{.path = "/bare",
                             .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                               return ImportCSVScreen{};
                             }},
                 ui::GoRoute{.path = "/import-csv-screen",
                             .builder = [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
                               return importCSVScreenPage(state.pageKey);
                             }}},
      .initialLocation = "/home-screen"});

  Routed() {
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    tester.pump();
  }
  // Drawing an empty box takes the router view down while the router, tester and navigator service
  // still exist, because this body runs before the members are destroyed.
  ~Routed() { tester.pumpWidget(ui::SizedBox{}); }
  void push(const std::string& location) {
    // The push is spawned, not awaited, so the helper returns with the new page still on top and
    // the test can inspect it before popping.
    spawn(tester.executor(), router->push(location), "push " + location);
    tester.pumpAndSettle();
  }
};

TEST(ImportCSVScreen, ARouteWithoutItsScopeShowsNothingAndGoesBack) {
  Routed app;
  // The locator is shared, so a state holder left registered elsewhere would give the bare route
  // its missing object and void this test.
  ASSERT_FALSE(sl().isRegistered<ImportCSVCubit>());
  app.push("/bare");
  EXPECT_FALSE(app.tester.any(find::text("Import CSV Data")));
  // The absence of "home" shows that the bare page really covers the first route; without this
  // check a push that did nothing would pass too.
  EXPECT_FALSE(app.tester.any(find::text("home")));
  app.router->pop();
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("home")));
}

TEST(ImportCSVScreen, ItsOwnPageShowsTheGuideAndLeavingRemovesItsStateHolder) {
  Routed app;
  app.push("/import-csv-screen");
  EXPECT_TRUE(app.tester.any(find::text("Import CSV Data")));
  EXPECT_TRUE(app.tester.any(find::text("Import Data")));
  EXPECT_TRUE(sl().isRegistered<ImportCSVCubit>());
  app.tester.tap(find::text("Next"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Browse files")));

  app.router->pop();
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("home")));
  // Checked only after the frames have settled, since the scope ends with the route and the page
  // is still drawn while it leaves.
  EXPECT_FALSE(sl().isRegistered<ImportCSVCubit>());
}

}  // namespace
}  // namespace import_csv_screen_test
}  // namespace plannora
