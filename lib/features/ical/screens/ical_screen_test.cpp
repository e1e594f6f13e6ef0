// The feed form's guides: "Check this guide" opens the help centre's article on feeds in the app;
// with a provider chosen, "Generating an iCal link" opens that provider's own help page outside
// the app; before a choice there is no such link. Opened from a
// route that set up no state holder, the screen shows nothing instead of failing.
#include "lib/features/ical/screens/ical_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/plannora_theme_style.h"
#include "lib/features/ical/ical_cubit.h"
#include "lib/model/rules/utils.h"
#include "platform/core/service_locator.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/features/ical/ical_routes.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace ical_screen_test {
namespace {

namespace find = ui::find;

template <class R, class P>
class Answering : public IUseCase<R, P> {
 public:
  Result<R> answer;
  explicit Answering(Result<R> a) : answer(std::move(a)) {}
  Task<Result<R>> call(P) override { co_return answer; }
};

// Records link openings instead of performing them. The test keeps its own shared pointer to the
// object it hands to Utils, which is how it reads the calls back after a tap.
class RecordingLauncher final : public UrlLauncher {
 public:
  // Address and mode in the order of the calls. The test clears it between its two taps, so a size
  // of 1 proves that one tap caused exactly one launch.
  std::vector<std::pair<std::string, LaunchMode>> launched;
  Task<bool> canLaunch(std::string) override { co_return true; }
  Task<bool> launch(std::string uri, LaunchMode mode) override {
    launched.emplace_back(std::move(uri), mode);
    co_return true;
  }
  Task<void> openStoreListing() override { co_return; }
};

// Drives one form through both link states: first without a provider, where just the general guide
// is offered, then with Canvas chosen, where the provider's own link appears. The launch mode is
// checked along with the address, because the two links must open in different places.
TEST(IcalScreen, TheGuideLinksOpenTheHelpCentreAndTheProvidersHelpPage) {
  ui::WidgetTester tester;
  auto launcher = std::make_shared<RecordingLauncher>();
  // The launcher is set through a static call and so outlives this test's locals; it has to be put
  // back to null at the end.
  Utils::setUrlLauncher(launcher);
  auto cubit = std::make_shared<IcalCubit>(IcalCubit::Deps{
      .getUrls = std::make_shared<Answering<ICalUrlListResponseModel, NoParams>>(ICalUrlListResponseModel{.success = true}),
      .add = std::make_shared<Answering<ICalAddedModelResponse, ICalApiParams>>(ICalAddedModelResponse{.success = true}),
      .update = std::make_shared<Answering<bool, UpdateICalApiParams>>(true),
      .remove = std::make_shared<Answering<bool, std::string>>(true)});
  // Registered before the screen is first pumped, because a screen that finds no cubit draws
  // nothing, as the last test shows.
  sl().registerSingleton<IcalCubit>(cubit);
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, IcalScreen{}));
  tester.pump();
  // Puts the cubit straight into the form state, skipping the list and the introduction. The pump
  // that follows is needed for the tree to show the new state.
  cubit->updateICalViewState(AddIcalViewEnums::edit);
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("Generating an iCal link")));
  // "Check this guide" opens the help centre's article on feeds in the in-app browser.
  tester.tap(find::text("Check this guide"));
  // Launching is a coroutine, so the recorder is read after the pending work has been run, not
  // directly after the tap.
  tester.runAsync();
  ASSERT_EQ(launcher->launched.size(), 1u);
  EXPECT_EQ(launcher->launched.front().first, "https://plannora.app/help/articles/9502658");
  EXPECT_EQ(launcher->launched.front().second, LaunchMode::inAppWebView);
  launcher->launched.clear();

  // The entry is taken from the app's own provider list, so the address expected below is the one
  // in that list and the test holds no second copy to keep in step.
  ICalendarTypeModel canvas;
  for (const auto& p : iCalendarTypeList())
    if (p.value == ICalendarsTypeEnum::canvas) canvas = p;
  cubit->onICalendarTypeChanged(canvas);
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Canvas sync")));
  tester.tap(find::text("Generating an iCal link"));
  tester.runAsync();
  ASSERT_EQ(launcher->launched.size(), 1u);
  EXPECT_EQ(launcher->launched.front().first, canvas.link);
  EXPECT_EQ(launcher->launched.front().second, LaunchMode::externalApplication);

  // The tree is replaced before the cubit is closed and unregistered, so no screen is left drawing
  // from it. The locator is shared by the tests of this process: a cubit left registered would
  // break the last test, which starts by asserting that there is none.
  Utils::setUrlLauncher(nullptr);
  tester.pumpWidget(ui::SizedBox{});
  cubit->close();
  sl().unregister<IcalCubit>();
}

// The set-up view's cloud picture (and the success view's) is an asset drawn at its own size,
// centred across the screen.
TEST(IcalScreen, TheSetUpPictureIsDrawnAtItsSizeInTheMiddle) {
  ui::WidgetTester tester;
  auto cubit = std::make_shared<IcalCubit>(IcalCubit::Deps{
      .getUrls = std::make_shared<Answering<ICalUrlListResponseModel, NoParams>>(ICalUrlListResponseModel{.success = true}),
      .add = std::make_shared<Answering<ICalAddedModelResponse, ICalApiParams>>(ICalAddedModelResponse{.success = true}),
      .update = std::make_shared<Answering<bool, UpdateICalApiParams>>(true),
      .remove = std::make_shared<Answering<bool, std::string>>(true)});
  sl().registerSingleton<IcalCubit>(cubit);
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, IcalScreen{}));
  tester.pump();
  cubit->updateICalViewState(AddIcalViewEnums::setup);
  tester.pump();
  ASSERT_TRUE(tester.any(find::text("Setup iCal")));
  // Matches on the asset path, since a picture has no text to find it by. The cast gives null for
  // other widget kinds, so that check must come before the source is read.
  const auto cloud = find::byWidgetPredicate("the cloud picture", [](const ui::Widget& w) {
    auto* image = w.as<ui::Image>();
    return image && image->source == ui::ImageSource::asset("assets/images/ical_cloud.png");
  });
  // Asserted before measuring, so that the rectangle below can belong to one picture only.
  ASSERT_EQ(tester.count(cloud), 1u);
  const ui::Rect picture = tester.getRect(cloud);
  const ui::Rect screen = tester.getRect(find::byType<IcalScreen>());
  EXPECT_EQ(picture.width, 160);
  EXPECT_EQ(picture.height, 160);
  // Compares horizontal centres with half a pixel of slack for rounding. On a screen 800 wide, a
  // picture of 160 would span 320 to 480, with both centres at 400.
  EXPECT_NEAR(picture.center().dx, screen.center().dx, 0.5);
  EXPECT_LT(picture.bottom(), tester.getRect(find::text("Setup iCal")).top);

  tester.pumpWidget(ui::SizedBox{});
  cubit->close();
  sl().unregister<IcalCubit>();
}

// Contrasts two routes to the same screen: "/bare" builds it with no cubit registered, while
// "/i-cal-screen" goes through icalScreenPage, whose scope registers one on entry and removes it
// on leaving.
TEST(IcalScreen, ARouteWithoutItsScopeShowsNothingAndItsOwnPageCleansUp) {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  auto router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
      .routes = {ui::GoRoute{.path = "/home-screen",
                             .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                               return ui::Text{.data = "home"};
                             }},
                 ui::GoRoute{.path = "/bare",
                             .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                               return IcalScreen{};
                             }},
                 ui::GoRoute{.path = "/i-cal-screen", .builder = icalScreenPage()}},
      .initialLocation = "/home-screen"});
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  tester.pump();
  // Guards the premise of the bare route: with a cubit left over from elsewhere, the checks below
  // would say nothing about a missing one.
  ASSERT_FALSE(sl().isRegistered<IcalCubit>());

  // The push is a task and the test body is no coroutine, so it is spawned on the tester's
  // executor and then pumped until the transition settles.
  spawn(tester.executor(), router->push("/bare"), "push bare");
  tester.pumpAndSettle();
  // Both absences matter: the home text is gone, so the route did change, and the list title is
  // missing, so the new page drew no content.
  EXPECT_FALSE(tester.any(find::text("iCalendars")));
  EXPECT_FALSE(tester.any(find::text("home")));
  router->pop();
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.any(find::text("home")));

  // Its own page (its load fails here, to the Retry state), then back: the scope's
  // holder is gone and the page's last frames drew without it.
  sl().registerSingleton<IGlobalRepository>(std::make_shared<testing::FakeGlobalRepository>());
  spawn(tester.executor(), router->push("/i-cal-screen"), "push feeds");
  tester.pumpAndSettle();
  EXPECT_TRUE(sl().isRegistered<IcalCubit>());
  EXPECT_TRUE(tester.any(find::text("Retry")));
  router->pop();
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.any(find::text("home")));
  // The pop must end the scope as well as the page; if the cubit stayed registered, a later visit
  // would find the old one.
  EXPECT_FALSE(sl().isRegistered<IcalCubit>());
  tester.pumpWidget(ui::SizedBox{});
  sl().unregister<IGlobalRepository>();
}

}  // namespace
}  // namespace ical_screen_test
}  // namespace plannora
