/*
 * Assembles the parent portal: a shell route with four tab branches, each a root page with its
 * detail routes nested below. Opening the shell registers the portal's dependencies once around
 * all tabs, and a tab's page then opens its sub-pages through the router, passing records as the
 * route's extra. Creating an entry takes another path: the Today and schedule pages call back into
 * openCreateFlow, which starts a task on the clock's executor. Several routes are told the full
 * path of their parent, so the path strings must agree with the nesting.
 */
#include "lib/app/parent/parent_shell_route.h"

#include "lib/app/detail_routes.h"
#include "lib/app/parent/parent_connection_pages.h"
#include "lib/app/parent/parent_detail_routes.h"
#include "lib/app/parent/parent_routes.h"
#include "lib/features/account/account_routes.h"
#include "lib/features/calendar/calendar_page_dependency.h"
#include "lib/features/calendar/screens/calendar_screen.h"
#include "lib/features/parent/create/create_flow.h"
#include "lib/features/parent/create/screens/create_class_screen.h"
#include "lib/features/parent/create/screens/create_event_screen.h"
#include "lib/features/parent/create/screens/create_task_screen.h"
#include "lib/features/parent/follow_ups/screens/follow_ups_page.h"
#include "lib/features/parent/portal/parent_portal_dependencies.h"
#include "lib/features/parent/portal/screens/today_tab_screen.h"
#include "lib/features/parent/schedule/screens/schedule_page.h"
#include "lib/features/parent/today/screens/today_page.h"
#include "lib/model/parent/children.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/navigator_key.h"
#include "lib/shell/route_page.h"
#include "platform/core/clock.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"

namespace plannora {

namespace {

using ui::GoRoute;

// A create form on the root navigator; its extra is the form's CreateFormArgs (a form opened
// without one starts with no student and asks for one before it saves).
template <class Screen>
GoRoute createFormRoute(const char* segment, const char* screen) {
  // The screen name is captured as a bare pointer, so pass a literal. Screen must have an args
  // member that accepts CreateFormArgs.
  GoRoute route{.path = segment,
                .builder = [screen](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
                  return GoRouteWrapper{.routeName = screen, .child = Screen{.args = extraOr(state.extra, CreateFormArgs{})}};
                }};
  // Puts the form on the root navigator, above the shell, so it covers the tab bar. Without the
  // key it would open inside the Today tab's navigator. Its path still nests under the Today path.
  route.parentNavigatorKey = navigatorKey();
  return route;
}

// The Today and schedule tabs' add buttons (and the week's empty cells): the portal's create
// flow for the chosen student, on the chosen "yyyy-MM-dd" date. The flow looks for the page it
// started from after every step and stops when it is gone, so it runs on its own.
void openCreateFlow(ui::BuildContext& context, std::optional<std::string> studentId, std::string label,
                    std::optional<std::string> date = {}) {
  // Stays empty when no date is given or the text does not parse; the flow then starts without a
  // preferred day instead of failing.
  std::optional<DateTime> preferred;
  // The conversion to local time comes before the time of day is cut off. The other order could
  // pick the wrong day: 23:30 UTC is already the next day at UTC+2.
  if (date)
    if (auto day = DateTime::tryParse(*date)) preferred = day->toLocal().dateOnly();
  // Nothing awaits the flow, so the page's callback returns without its outcome. The id and label
  // are moved into the flow, since the callback's own values end with the call; the context goes
  // in as a pointer.
  spawn(clock().executor(), startParentPortalCreateFlow(&context, std::move(studentId), std::move(label), preferred),
        "parent create flow");
}

// The create forms are registered under this tab alone, so the schedule tab's create flow has no
// such routes of its own.
GoRoute todayBranch() {
  const std::string today = "/parent-portal-today-screen";
  return GoRoute{.path = today,
                 .name = today,
                 .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                   // Today's callback carries no date, so this lambda adapts it to openCreateFlow.
                   // A default argument is not part of a function's type, so the four-parameter
                   // function could not be assigned directly.
                   return GoRouteWrapper{.routeName = "TodayPage", .child = TodayPage{.onCreate = [](ui::BuildContext& context, std::optional<std::string> id, std::string label) {
                                                  openCreateFlow(context, std::move(id), std::move(label));
                                                }}};
                 },
                 .routes = {createFormRoute<CreateTaskScreen>("parent-portal-create-task-screen", "CreateTaskScreen"),
                            createFormRoute<CreateEventScreen>("parent-portal-create-event-screen", "CreateEventScreen"),
                            createFormRoute<CreateClassScreen>("parent-portal-create-class-screen", "CreateClassScreen"),
                            parentTaskDetailsRoute(),
                            parentExamDetailsRoute(),
                            parentClassDetailsRoute(),
                            parentXtraDetailsRoute(),
                            holidayDetailsRoute(today)}};
}

// One linked student's calendar: the student's id is the extra (a linked student's record is
// taken too); every request of the calendar then carries it.
GoRoute childCalendarRoute(const std::string& calendar) {
  // The segment is relative, while the calendar argument is the full path of this same route,
  // handed on to the detail routes below it.
  return GoRoute{.path = "calendar-tab-screen",
                 .builder = [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
                   // A string extra is taken as the student's id. With any other type this read
                   // yields an empty string, which leads to the second attempt.
                   std::string childId = extraOr(state.extra, std::string());
                   // Tries the extra as a Children record and takes its childId. With neither kind
                   // of extra the id is that of Children::empty.
                   if (childId.empty()) childId = extraOr(state.extra, Children::empty).childId;
                   return GoRouteWrapper{.routeName = "CalendarScreen",
                                         .dependencies = std::make_shared<CalendarPageDependency>(),
                                         .child = CalendarScreen{.childId = childId, .parentView = true}};
                 },
                 .routes = detailRoutes(calendar)};
}

// Holds the deepest nesting of the four tabs: schedule, then the linked account page, then a
// student's calendar, then the calendar's details.
GoRoute scheduleBranch() {
  const std::string schedule = "/parent-portal-schedule-screen";
  // Full paths of the nested parents, for routes that need to know where they are mounted. They
  // repeat segments used elsewhere: this one must match the segment in parentClassDetailsRoute,
  // and the next one those of the linked account and calendar routes. Rename a segment in both
  // places.
  const std::string classDetails = schedule + "/parent-portal-class-details-screen";
  const std::string calendar = schedule + "/parent-portal-linked-account-screen/calendar-tab-screen";
  return GoRoute{
      .path = schedule,
      .name = schedule,
      .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
        // The function fits directly here because the schedule's callback also passes a date, for
        // instance from an empty cell of the week.
        return GoRouteWrapper{.routeName = "SchedulePage", .child = SchedulePage{.onCreate = openCreateFlow}};
      },
      .routes = {parentClassDetailsRoute({classDetailsRoute(classDetails), taskDetailsRoute(classDetails)}),
                 parentTaskDetailsRoute(),
                 parentExamDetailsRoute(),
                 parentXtraDetailsRoute(),
                 holidayDetailsRoute(schedule),
                 GoRoute{.path = "parent-portal-linked-account-screen",
                         .builder = linkedAccountTabPage(),
                         .routes = {childCalendarRoute(calendar)}}}};
}

// Mounts the four entry details but, unlike Today and schedule, no holiday route.
GoRoute followUpsBranch() {
  const std::string followUps = "/parent-portal-follow-ups-screen";
  return GoRoute{.path = followUps,
                 .name = followUps,
                 .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                   return GoRouteWrapper{.routeName = "FollowUpsPage", .child = FollowUpsPage{}};
                 },
                 .routes = {parentTaskDetailsRoute(), parentExamDetailsRoute(), parentClassDetailsRoute(),
                            parentXtraDetailsRoute()}};
}

// The invite entry page is the sign-up's connect-child screen. With profileAdd as the fallback it
// gets no sign-up scope and works with the portal's cubits.
GoRoute profileBranch() {
  const std::string profile = "/parent-portal-profile-screen";
  return GoRoute{
      .path = profile,
      .name = profile,
      .builder = parentProfileTabPage(),
      .routes = {GoRoute{.path = "parent-portal-about-screen", .builder = aboutScreenPage()},
                 GoRoute{.path = "parent-portal-alerts-reminders-screen", .builder = alertsRemindersScreenPage()},
                 GoRoute{.path = "parent-portal-connected-students-screen",
                         .builder = connectedStudentsScreenPage(),
                         .routes = {GoRoute{.path = "parent-portal-invite-entry-screen",
                                            .builder = parentSignupConnectChildScreenPage(InviteEntrySource::profileAdd)},
                                    GoRoute{.path = "parent-portal-student-settings-screen", .builder = studentSettingsScreenPage()},
                                    GoRoute{.path = "parent-portal-invite-declined-screen", .builder = inviteDeclinedScreenPage()}}}}};
}

}  // namespace

// The branch order sets the tab indexes, counted from 0: Today 0, schedule 1, follow-ups 2,
// profile 3. Reordering the branches changes which tab an index opens.
ui::StatefulShellRoute parentShellRoute() {
  return ui::StatefulShellRoute{
      .builder = [](ui::BuildContext&, const ui::GoRouterState&, const ui::StatefulNavigationShell& shell) -> ui::Widget {
        // The scope receives a function instead of a context, so the root navigator's current
        // context is looked up at the moment it is needed and not fixed when the shell is built.
        return GoRouteWrapper{
            .routeName = "TodayTabScreen",
            .dependencies = parentPortalDependencies([] { return navigatorKey().currentContext(); }),
            .child = TodayTabScreen{.navigationShell = shell, .onFirstFrame = [] {
                                      // Settings are requested once the shell has drawn its first
                                      // frame, so the request does not hold that frame up. Without
                                      // a registered AppCubit the step is skipped.
                                      if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->onGetUserSettingsDataGlobal();
                                    }}};
      },
      .branches = {ui::StatefulShellBranch{.routes = {todayBranch()}},
                   ui::StatefulShellBranch{.routes = {scheduleBranch()}},
                   ui::StatefulShellBranch{.routes = {followUpsBranch()}},
                   ui::StatefulShellBranch{.routes = {profileBranch()}}},
      .name = "TodayTabScreen"};
}

}  // namespace plannora
