/*
 * Builds the route tree behind the student's tab bar: studentShellRoute() takes one root route
 * from each branch function and puts it in a branch of its own, under a tab host wrapped in the
 * signed-in scopes. Where a builder here gives its page dependencies, it creates them as it runs,
 * not while the tree is assembled. Nested routes carry just their own path segment, while the
 * helpers that add detail and see-all pages are given their parent's full path. The two spellings
 * have to agree, so renaming a segment means changing both.
 */
#include "lib/app/student_shell_route.h"

#include "lib/app/app_pages.h"
#include "lib/app/apps_tab_screen.h"
#include "lib/app/detail_routes.h"
#include "lib/app/home_screen.h"
#include "lib/app/page_dependencies_after_login.h"
#include "lib/features/account/account_routes.h"
#include "lib/features/activity_lists/activity_page_dependencies.h"
#include "lib/features/activity_lists/screens/activity_pages.h"
#include "lib/features/activity_lists/screens/schedule_screen.h"
#include "lib/features/calendar/calendar_page_dependency.h"
#include "lib/features/calendar/screens/calendar_screen.h"
#include "lib/features/export_pdf/export_pdf_screen.h"
#include "lib/features/home/home_page_screen_dependencies.h"
#include "lib/features/home/screens/home_page.h"
#include "lib/features/notifications/reminder_notification_dependencies.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"
#include "lib/features/schedule/screens/form_bottom_sheet_view.h"
#include "lib/features/search/screens/search_screen.h"
#include "lib/features/search/search_screen_dependencies.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/navigator_key.h"
#include "lib/shell/route_page.h"

namespace plannora {

namespace {

using ui::GoRoute;
using ui::RouteBase;

// Joins two route lists, keeping `routes` first and `more` after it. It is needed because a braced
// list cannot take in the elements of a vector that another function returns. In homeBranch() the
// three routes written there are followed by whatever detailRoutes() gives; an empty `more` leaves
// the list as it was. Both parameters are copies, so the caller's lists are not changed.
std::vector<RouteBase> plus(std::vector<RouteBase> routes, std::vector<RouteBase> more) {
  routes.insert(routes.end(), more.begin(), more.end());
  return routes;
}

// The search page, with its own scope (its state holder lives as long as the page).
ui::GoRouterWidgetBuilder searchPage() {
  // The dependencies object is made inside the builder, so each run gets a new one. The home and
  // apps branches both use this function, and their search pages therefore do not share state.
  return [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
    return GoRouteWrapper{.routeName = "SearchScreen",
                          .dependencies = std::make_shared<SearchScreenDependencies>(),
                          .child = SearchScreen{}};
  };
}

// `home` serves as path, name and prefix at once. `search` must spell the same place as the nested
// segment further down: "/home-screen" plus "search_screen_route" gives
// "/home-screen/search_screen_route". The detail routes are added twice, under the search page and
// under the dashboard, each time with the prefix of the page they are opened from.
GoRoute homeBranch() {
  const std::string home = "/home-screen";
  const std::string search = home + "/search_screen_route";
  return GoRoute{
      .path = home,
      .name = home,
      .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
        return GoRouteWrapper{.routeName = "HomePage",
                              .dependencies = std::make_shared<HomePageScreenDependencies>(),
                              .child = HomePage{}};
      },
      .routes = plus({GoRoute{.path = "search_screen_route", .builder = searchPage(),
                              .routes = detailRoutes(search)},
                      GoRoute{.path = "general-screen", .builder = generalScreenPage()},
                      GoRoute{.path = "personalize-screen", .builder = personalizeScreenPage()}},
                     detailRoutes(home))};
}

// The detail routes get the branch's own absolute path as their prefix, so an entry opened from
// the calendar is stacked in this tab and not in the dashboard's.
GoRoute calendarBranch() {
  const std::string calendar = "/calendar-screen";
  return GoRoute{.path = calendar,
                 .name = calendar,
                 .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                   return GoRouteWrapper{.routeName = "CalendarScreen",
                                         .dependencies = std::make_shared<CalendarPageDependency>(),
                                         .child = CalendarScreen{}};
                 },
                 .routes = detailRoutes(calendar)};
}

// The new-entry page opens on the form whose page position is the extra (an integer), else 0.
GoRoute newEntryBranch() {
  return GoRoute{.path = "/add-new-event-screen", .name = "/add-new-event-screen",
                 .builder = [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
                   // The route name given to the wrapper is the path itself here, whereas the
                   // other wrappers in these branches are given a screen name.
                   return GoRouteWrapper{.routeName = "/add-new-event-screen",
                                         .dependencies = std::make_shared<FormBottomSheetDependencies>(),
                                         .child = FormBottomSheetView{.initialIndex = extraOr(state.extra, 0)}};
                 }};
}

// An activity list's page: its scope registers the list's state holder while the page is shown.
template <class Scope, class Screen>
GoRoute listPage(const std::string& segment, const char* screen, std::vector<RouteBase> routes) {
  // Scope and Screen must both be constructible without arguments, since the builder makes them
  // from the types alone. `segment` is copied into the route, but `screen` is kept as a bare
  // pointer for as long as the builder exists, so callers have to pass a string literal or other
  // text that outlives the route.
  return GoRoute{.path = segment,
                 .builder = [screen](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                   return GoRouteWrapper{.routeName = screen, .dependencies = std::make_shared<Scope>(), .child = Screen{}};
                 },
                 .routes = std::move(routes)};
}

// Each prefix must equal the branch path plus the segment of the route that uses it: `classes` is
// "/activities-screen/classes-screen" and goes with the list page at "classes-screen". Settings
// and search have no prefix because the child routes given to them here, if there are any, take
// none. Exams open the class details route, so they pass their own prefix to classDetailsRoute().
GoRoute appsBranch() {
  const std::string apps = "/activities-screen";
  const std::string schedule = apps + "/schedule-screen";
  const std::string classes = apps + "/classes-screen";
  const std::string exams = apps + "/exam-screen";
  const std::string tasks = apps + "/tasks-screen";
  const std::string holidays = apps + "/holidays-screen";
  const std::string xtra = apps + "/xtra-screen";
  return GoRoute{
      .path = apps,
      .name = apps,
      .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return AppsTabScreen{}; },
      .routes = {
          GoRoute{.path = "schedule-screen",
                  .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                    // The schedule is written out instead of going through listPage(). It offers
                    // class and holiday details, but unlike the five list pages it has no see-all
                    // route.
                    return GoRouteWrapper{.routeName = "ScheduleScreenV2",
                                          .dependencies = std::make_shared<ActivitiesDependencies>(),
                                          .child = ScheduleScreenV2{}};
                  },
                  .routes = {classDetailsRoute(schedule), holidayDetailsRoute(schedule)}},
          GoRoute{.path = "settings-screen",
                  .builder = globalSettingsScreenPage(),
                  .routes = {GoRoute{.path = "general-screen", .builder = generalScreenPage()},
                             GoRoute{.path = "personalize-screen", .builder = personalizeScreenPage()},
                             GoRoute{.path = "reminder-notification-screen",
                                     .builder = reminderNotificationScreenPage()},
                             GoRoute{.path = "about-screen", .builder = aboutScreenPage()},
                             manageSubjectRoute(),
                             GoRoute{.path = "clear-account-data-screen", .builder = clearAccountDataScreenPage()},
                             // A full screen with its button at the bottom: above the tab bar.
                             GoRoute{.path = "export-pdf-screen",
                                     .builder = [](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                                       // The page key comes from the router state and is passed
                                       // on, and the result is returned without a GoRouteWrapper
                                       // around it.
                                       return exportPDFScreenPage(s.pageKey);
                                     },
                                     .parentNavigatorKey = navigatorKey()}}},
          GoRoute{.path = "search_screen_route", .builder = searchPage()},
          listPage<ClassPageDependencies, ClassesPageView>(
              "classes-screen", "ClassesPageView",
              {classDetailsRoute(classes), holidayDetailsRoute(classes), seeAllRoute(classes)}),
          listPage<ExamsPageDependencies, ExamsPageView>("exam-screen", "ExamsPageView",
                                                         {classDetailsRoute(exams), seeAllRoute(exams)}),
          listPage<TasksPageDependencies, TasksPageView>("tasks-screen", "TasksPageView",
                                                         {taskDetailsRoute(tasks), seeAllRoute(tasks)}),
          listPage<HolidayPageDependencies, HolidayPageView>("holidays-screen", "HolidayPageView",
                                                             {holidayDetailsRoute(holidays), seeAllRoute(holidays)}),
          listPage<XtraPageDependencies, XtraPageView>("xtra-screen", "XtraPageView",
                                                       {extraDetailsRoute(xtra), seeAllRoute(xtra)}),
      }};
}

}  // namespace

// The position of a branch in the list is its tab number: home is 0, calendar 1, new entry 2 and
// apps 3. Reordering the list changes which page a tab index opens.
ui::StatefulShellRoute studentShellRoute() {
  return ui::StatefulShellRoute{
      .builder = [](ui::BuildContext&, const ui::GoRouterState&, const ui::StatefulNavigationShell& shell) -> ui::Widget {
        // The hooks are read when the page is created, so hooks set later take effect on the
        // next sign-in. The signed-in scopes are registered before the tab host's first build
        // (it reads its state holder then) and disposed after the tab host closed it.
        const auto& hooks = AppPages::studentShellHooks();
        // Both hooks are copied into the closures from the same read. Hooks replaced while the
        // shell is up therefore cannot pair a new end hook with an old start hook.
        return GoRouteWrapper{.routeName = "HomeScreen",
                              .onStart = [start = hooks.onStart] {
                                // The scopes come first so that the start hook can already use
                                // them.
                                registerPageDependenciesAfterLogin();
                                // Either hook may be unset, and calling an empty std::function
                                // throws, hence the test before each call.
                                if (start) start();
                              },
                              .onEnd = [end = hooks.onEnd](ui::BuildContext& context) {
                                // Teardown mirrors the start: the end hook runs while the
                                // signed-in scopes are still registered, and they are disposed
                                // after it.
                                if (end) end(context);
                                disposePageDependenciesAfterLogin();
                              },
                              .child = HomeScreen{.navigationShell = shell}};
      },
      .branches = {ui::StatefulShellBranch{.routes = {homeBranch()}},
                   ui::StatefulShellBranch{.routes = {calendarBranch()}},
                   ui::StatefulShellBranch{.routes = {newEntryBranch()}},
                   ui::StatefulShellBranch{.routes = {appsBranch()}}},
      .name = "HomeScreen"};
}

}  // namespace plannora
