// The route table: every path opens its page, shells keep their stacks, web links land on the
// splash screen with the link in the deep-link notifier, and extras fall back when missing.
#include "lib/app/app_pages.h"
#include "lib/features/scan_schedule/scan_schedule_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/features/home/home_page_cubit_testing.h"

#include <set>

#include "lib/app/app_services_testing.h"
#include "lib/app/detail_routes.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/app/route_catalogue.h"
#include "lib/design/design_testing.h"
#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/features/parent/details/entry_detail_routes.h"
#include "lib/features/parent/follow_ups/follow_up_detail_route.h"
#include "lib/features/onboarding/onboarding_routes.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/shell/flavor.h"
#include "platform/core/service_locator.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace app_pages_test {
namespace {

using ui::WidgetTester;
namespace find = ui::find;

// Walks the paths of the route catalogue with one router, so each page is also opened straight
// after the one before it, as in real navigation. A path in the catalogue that the table does not
// know fails here.
TEST(AppPages, EveryRoutePathOpensItsPage) {
  WidgetTester tester;
  testing::AppServices services(tester.executor());
  // The dashboard answers at once (the lists below still try the missing backend).
  testing::RegisteredEmptyDashboard dashboard;
  auto router = AppPages::create();
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  const auto paths = appRoutePaths();
  // Without this an empty catalogue would let the loop, and so the test, pass with nothing
  // checked.
  ASSERT_FALSE(paths.empty());
  std::set<std::string> seen;
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    // The second member of insert's result is false when the path was already in the set, which
    // marks a duplicate in the catalogue.
    EXPECT_TRUE(seen.insert(path).second) << "listed twice";
    router->go(path);
    tester.pump();
    // Two different failures: the error text catches a path that no route matches, and the
    // location check catches a navigation that ended somewhere else.
    EXPECT_FALSE(tester.any(find::text("Page Not Found")));
    EXPECT_EQ(router->location(), path);
  }
  // The lists found no backend (port 9): their error toasts go after a few seconds.
  tester.pump(std::chrono::seconds(10));
}

// Looks names up without showing any page, so neither a tester nor services are needed.
TEST(AppPages, TopLevelRoutesAreNamedByTheirPath) {
  auto router = AppPages::create();
  for (const char* path : {"/splash-screen-view", "/login-screen", "/home-screen", "/activities-screen",
                           "/parent-portal-today-screen", "/scan-schedule", "/connect-student-explainer-screen"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(router->namedLocation(path), path);
  }
  // Nested routes carry two styles of name. The first two here are bare segments that resolve to a
  // longer path; the last two are already the full path and resolve to themselves. Renaming one
  // style to the other breaks navigation by name.
  EXPECT_EQ(router->namedLocation("manage-subject-screen"), "/activities-screen/settings-screen/manage-subject-screen");
  EXPECT_EQ(router->namedLocation("import-csv-screen"), "/profile-screen/import-csv-screen");
  EXPECT_EQ(router->namedLocation("/activities-screen/tasks-screen/see-all-screen/task-details-screen"),
            "/activities-screen/tasks-screen/see-all-screen/task-details-screen");
  EXPECT_EQ(router->namedLocation("/home-screen/subject-details-screen/task-details-screen"),
            "/home-screen/subject-details-screen/task-details-screen");
}

TEST(AppPages, TheDevelopmentFlavourShowsTheWidgetGallery) {
  // The flavour is global to the process, so it is saved here and put back at the end; otherwise
  // later tests would run as prod, the last value of the loop. The optional also keeps the state
  // of no flavour set.
  const std::optional<Flavor> flavour = F::appFlavor;
  for (Flavor f : {Flavor::dev, Flavor::prod}) {
    SCOPED_TRACE(f == Flavor::dev ? "dev" : "prod");
    WidgetTester tester;
    testing::AppServices services(tester.executor());
    // Has to come before create(), because the table reads the flavour while it is being built.
    F::appFlavor = f;
    auto router = AppPages::create();
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    router->go("/widget-gallery");
    tester.pump();
    // Exactly one of the two texts may show for each flavour: dev finds the gallery, while in prod
    // the path must be unknown, not just hidden.
    EXPECT_EQ(tester.any(find::text("Widget gallery")), f == Flavor::dev);
    EXPECT_EQ(tester.any(find::text("Page Not Found")), f == Flavor::prod);
    // Takes the router view out of the tree while the router and the services still exist.
    tester.pumpWidget(ui::SizedBox{});
  }
  F::appFlavor = flavour;
}

// Calls create() with no argument and never navigates, so it is the default start location that is
// tested.
TEST(AppPages, StartsAtTheSplashScreen) {
  WidgetTester tester;
  testing::AppServices services(tester.executor());
  auto router = AppPages::create();
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  EXPECT_EQ(router->location(), "/splash-screen-view");
  EXPECT_TRUE(tester.any(find::text("Plannora")));
}

TEST(AppPages, AWebLinkWithAHostLandsOnTheSplashScreenWithItsDeepLink) {
  std::vector<std::string> observed;
  // The observer outlives this test in its static slot and captures a local vector by reference,
  // so it is cleared at the end, once the inner block has taken down the router and the widget
  // tree.
  AppPages::setWebLinkObserver([&](const std::string& location) { observed.push_back(location); });
  {
    WidgetTester tester;
    testing::AppServices services(tester.executor());
    auto notifier = sl().get<DeepLinkNotifierModel>();
    // Starts away from the splash screen on purpose: arriving there later can then only come from
    // the redirect, not from the default start location.
    auto router = AppPages::create("/login-screen");
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    router->go("https://plannora.app/calendar-screen#/?type=pomodoro_timer");
    tester.pump();
    EXPECT_EQ(router->location(), "/splash-screen-view");
    EXPECT_EQ(notifier->value().type, DeepLinkTypes::pomodoroTimer);
    // Expects one entry holding the unaltered link, fragment included: the observer gets the raw
    // text, and a single navigation reports it once.
    EXPECT_EQ(observed, std::vector<std::string>{"https://plannora.app/calendar-screen#/?type=pomodoro_timer"});

    // A location without a host passes unchanged and leaves the notifier alone. (A page that
    // loads nothing: the tab host's pages would start requests this test does not wait for.)
    router->go("/login-screen");
    tester.pump();
    EXPECT_EQ(router->location(), "/login-screen");
    EXPECT_EQ(observed.size(), 1u);
  }
  AppPages::setWebLinkObserver({});
}

// Checks the flag twice for each row: as the function computes it from the router's state, and as
// the opened screen received it.
TEST(AppPages, ScanScheduleOnboardingFlagPrefersABoolExtraOverTheQuery) {
  struct Case {
    const char* note;
    const char* location;
    std::any extra;
    bool expected;
  };
  // The rows set the two sources against each other. In the third the query says true and the
  // extra false, and false wins; in the last the extra is a string, so it is passed over and the
  // query's true counts. The fifth pins the exact, lower-case match.
  const Case cases[] = {
      {"query true, no extra", "/scan-schedule?onboarding=true", {}, true},
      {"no query, no extra", "/scan-schedule", {}, false},
      {"query true, extra false", "/scan-schedule?onboarding=true", false, false},
      {"no query, extra true", "/scan-schedule", true, true},
      {"query other than true", "/scan-schedule?onboarding=TRUE", {}, false},
      {"extra of another type is ignored", "/scan-schedule?onboarding=true", std::string("false"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    testing::AppServices services(tester.executor());
    // A new router for each row keeps an extra or query of one row from reaching the next.
    auto router = AppPages::create();
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    router->go(c.location, c.extra);
    tester.pump();
    // An assertion that ends the test, since the next line dereferences the pointer.
    ASSERT_NE(router->currentState(), nullptr);
    EXPECT_EQ(scanScheduleOnboardingFlag(*router->currentState()), c.expected);
    // The scan entry screen is given the flag it hands on to the camera flow.
    ASSERT_TRUE(tester.any(find::byType<ScanScheduleScreen>()));
    EXPECT_EQ(tester.widget<ScanScheduleScreen>(find::byType<ScanScheduleScreen>()).isFromOnboarding, c.expected);
  }
}

// Fills in the state by hand, so reading the queries is tested without a router or a page. A state
// with no queries must equal the default options, and the source is not passed on as it stands:
// "timetable_scan_prompt" comes out as the sentence to show the user.
TEST(AppPages, OnboardingCameraReadsItsQueries) {
  ui::GoRouterState state;
  EXPECT_EQ(onboardingCameraOptions(state), OnboardingCameraOptions{});
  state.queryParameters = {{"onboarding", "true"}, {"source", "timetable_scan_prompt"}};
  EXPECT_EQ(onboardingCameraOptions(state),
            (OnboardingCameraOptions{true, "Couldn't read that one. Try a straighter photo, or add classes by hand."}));
}

// Pushes the same route twice with different entries. Pages of one route would mix up their scopes
// if the tag came from the route's name alone.
TEST(DetailRoutes, TwoStackedDetailPagesGetTheirOwnTags) {
  WidgetTester tester;
  testing::AppServices services(tester.executor());
  auto router = AppPages::create("/activities-screen/tasks-screen");
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  const std::string name = "/activities-screen/tasks-screen/task-details-screen";
  ScheduleItem first;
  first.id = "first";
  first.metaData.title = "entry first";
  ScheduleItem second;
  second.id = "second";
  second.metaData.title = "entry second";
  auto a = router->pushNamed(name, {}, {}, RouteArguments<ScheduleItem>{.data = first});
  tester.pump();
  const std::string firstTag = detailScopeTag(*router->currentState());
  auto b = router->pushNamed(name, {}, {}, RouteArguments<ScheduleItem>{.data = second});
  tester.pump();
  const std::string secondTag = detailScopeTag(*router->currentState());
  // Both pages share name and path, so the tags can differ only by what follows the common "name-"
  // prefix.
  EXPECT_NE(firstTag, secondTag);
  EXPECT_TRUE(firstTag.starts_with(name + "-"));
  EXPECT_TRUE(tester.any(find::text("entry second")));
  router->pop();
  tester.pump();
  // Going back must find the first page under the tag it had before. A tag worked out anew for
  // each build would lose the scope, and with it the entry shown below.
  EXPECT_EQ(detailScopeTag(*router->currentState()), firstTag);
  EXPECT_TRUE(tester.any(find::text("entry first")));
  tester.pump(std::chrono::seconds(10));  // the task list's error toast (no backend) goes
}

TEST(DetailRoutes, AnEntryOpenedFromATabStaysOnThatTabAndBackReturnsToIt) {
  struct Case {
    const char* tab;
    std::vector<std::string> pages;
  };
  // The paths of this tab are joined from prefix and segment, while the constants used for the
  // other two tabs already hold full paths.
  const std::string today = "/parent-portal-today-screen/";
  const Case cases[] = {
      {"/parent-portal-follow-ups-screen",
       {kFollowUpClassDetailsRoute, kFollowUpExamDetailsRoute, kFollowUpXtraDetailsRoute, kFollowUpTaskDetailsRoute}},
      {"/parent-portal-schedule-screen", {kClassDetailsRoute, kExamDetailsRoute, kXtraDetailsRoute, kTaskDetailsRoute}},
      {"/parent-portal-today-screen",
       {today + "parent-portal-class-details-screen", today + "parent-portal-exam-details-screen",
        today + "parent-portal-xtra-details-screen", today + kParentTaskDetailsSegment}}};
  WidgetTester tester;
  testing::AppServices services(tester.executor());
  for (const Case& c : cases) {
    auto router = AppPages::create(c.tab);
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    tester.pump();
    for (const std::string& location : c.pages) {
      SCOPED_TRACE(location);
      // Checks the table of cases itself: a page that is not nested under its tab's path would not
      // belong to that tab.
      EXPECT_TRUE(location.starts_with(std::string(c.tab) + "/"));
      // Uses push, not go, so that the tab stays underneath for pop to return to. No extra is
      // given, which means each page must also open with no entry handed to it.
      auto page = router->push(location);
      tester.pump();
      EXPECT_FALSE(tester.any(find::text("Page Not Found")));
      EXPECT_EQ(router->location(), location);
      router->pop();
      tester.pump();
      EXPECT_EQ(router->location(), c.tab);
    }
  }
  tester.pump(std::chrono::seconds(10));  // the lists' error toasts (no backend) go
}

// An empty extra and one of the wrong type both fall back to the empty entry, while the right type
// keeps its data. The last check pins the format of a scoped name: the base name, a "-", then the
// page's tag.
TEST(DetailRoutes, AMissingOrMistypedExtraGivesAnEmptyEntry) {
  EXPECT_EQ(scheduleItemArguments({}).data, ScheduleItem::empty);
  EXPECT_EQ(scheduleItemArguments(std::string("x")).data, ScheduleItem::empty);
  ScheduleItem item;
  item.id = "7";
  EXPECT_EQ(scheduleItemArguments(RouteArguments<ScheduleItem>{.data = item}).data.id, "7");
  EXPECT_EQ(detailCubitName("TaskDetailsScreenDependencies::TaskDetailsScreenCubit", "/x/task-details-screen-3"),
            "TaskDetailsScreenDependencies::TaskDetailsScreenCubit-/x/task-details-screen-3");
}

TEST(AppPages, TheStudentShellRunsItsHooksWithTheTabHostsLife) {
  // Declared outside the inner block, like the list of calls, so that the recorded events can
  // still be read after the tester and the router are gone.
  testing::ScopedNavigatorService navigation;
  std::vector<std::string> calls;
  // Both hooks capture the local list by reference and sit in a process-wide slot, so they are
  // cleared once the block below has ended.
  AppPages::setStudentShellHooks({.onStart = [&] { calls.push_back("start"); },
                                  .onEnd = [&](ui::BuildContext&) { calls.push_back("end"); }});
  {
    WidgetTester tester;
    testing::RegisteredEmptyDashboard dashboard;
    // Starts on a page outside the student shell, so that the first "start" comes from entering
    // the shell through "/home-screen".
    auto router = AppPages::create("/connect-student-explainer-screen");
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    router->go("/home-screen");
    tester.pump();
    router->go("/calendar-screen");  // a tab switch keeps the tab host
    tester.pump();
    // Still one entry after two tabs: a second "start", or an "end", would mean that the switch
    // had rebuilt the tab host.
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    router->go("/connect-student-explainer-screen");
    tester.pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
  }
  AppPages::setStudentShellHooks({});
  const auto& events = navigation.analytics->events;
  // Asks only that a "screen_exit" was recorded at some point, not how often or in what order.
  EXPECT_NE(std::find(events.begin(), events.end(), "screen_exit"), events.end());
}

}  // namespace
}  // namespace app_pages_test
}  // namespace plannora
