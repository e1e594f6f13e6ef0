/*
 * Implements the scripted repositories and the small routed app that the list-screen tests run on.
 * A screen's request goes through its state holder to a scripted repository, which logs it and
 * answers from the pages the test filled in. The app's constructor registers the fakes in the
 * global service locator and builds the router; show() then mounts it and loads the first screen.
 * Scripts meant for the first page must be in place before show(). The destructor undoes the
 * registrations, so two of these apps must not be alive at once.
 */
#include "lib/features/activity_lists/screens/list_screens_fakes_testing.h"

#include "lib/app/detail_routes.h"
#include "lib/design/design_testing.h"
#include "lib/features/activity_lists/activity_page_dependencies.h"
#include "lib/features/activity_lists/screens/activity_pages.h"
#include "lib/features/activity_lists/screens/schedule_screen.h"
#include "lib/features/activity_lists/screens/see_all_screen.h"
#include "lib/shell/go_route_wrapper.h"
#include "platform/core/service_locator.h"
#include "platform/ui/text.h"

namespace plannora::testing {

using ui::GoRoute;

// A task has a single moment, so `due` fills the start, the end and the due date alike. It is
// copied each time, not moved, because all three fields need it.
ScheduleItem taskEntry(std::string id, std::string title, std::string due, bool completed) {
  ScheduleItem item;
  item.id = std::move(id);
  item.entityType = ScheduleItemType::task;
  item.metaData.title = std::move(title);
  item.startTime = due;
  item.endTime = due;
  item.dueDate = due;
  item.taskHasTime = true;
  item.completed = completed;
  return item;
}

// Logs the request before anything else, so failed requests are counted too. Order "present" and
// page 1 give "present 1", with subject "s1" added "present 1 s1", and an empty order gives " 1".
// The subject is only logged: pages are looked up by order and page alone.
Result<ActivitiesModel> ScriptedPages::answer(const std::string& order, int page, const std::string& subject) {
  requests.push_back(order + " " + std::to_string(page) + (subject.empty() ? "" : " " + subject));
  if (fail) return std::unexpected(*fail);
  auto it = pages.find({order, page});
  // An unscripted page is a success with no items, not an error, which is how tests get empty
  // lists and the end of paging.
  return ActivitiesModel{.success = true, .data = it == pages.end() ? std::vector<ScheduleItem>{} : it->second};
}

Task<Result<ActivitiesModel>> ScriptedActivitiesRepository::getClassActivityList(GetClassesListParams p) {
  co_return classes.answer(p.order, p.page, p.subjectId);
}
Task<Result<ActivitiesModel>> ScriptedActivitiesRepository::getActivitiesExamList(GetActivitiesExamsListParams p) {
  co_return exams.answer(p.order, p.page, p.subjectId);
}
Task<Result<ActivitiesModel>> ScriptedActivitiesRepository::getActivitiesHolidayList(GetActivitiesHolidayListParams p) {
  co_return holidays.answer(p.order, p.page, {});
}
Task<Result<ActivitiesModel>> ScriptedActivitiesRepository::getActivitiesXtraList(GetActivitiesXtraListParams p) {
  // This list has no order text of its own, so the academic flag picks the key: script its pages
  // under "academic" or "nonAcademic".
  co_return extras.answer(p.academic ? "academic" : "nonAcademic", p.page, {});
}

// Shared by completing and reopening a task. The order matters: log the call, wait if held, then
// fail or succeed. A test can thus see the call while it is still pending.
Task<Result<bool>> ScriptedActivitiesRepository::tick(std::string id, bool completed) {
  ticks.push_back((completed ? "complete " : "incomplete ") + id);
  if (holdTicks) {
    // The local copy keeps the one-shot alive while this coroutine is suspended on it, even if the
    // test resets holdTicks in the meantime.
    const std::shared_ptr<OneShot<bool>> hold = holdTicks;
    Task<bool> waiting = hold->wait();
    co_await std::move(waiting);
  }
  // Checked after the wait, so a test may still choose failure while the tick is held. Returning
  // here skips onTicked, and the scripted pages stay as they were.
  if (failTicks) co_return std::unexpected(Failure(ServerFailure("Task not found")));
  if (onTicked) onTicked(id, completed);
  co_return true;
}
Task<Result<bool>> ScriptedActivitiesRepository::completeTask(std::string id) { co_return co_await tick(std::move(id), true); }
Task<Result<bool>> ScriptedActivitiesRepository::incompleteTask(std::string id) {
  co_return co_await tick(std::move(id), false);
}
Task<Result<bool>> ScriptedActivitiesRepository::markAllAsCompleted(std::vector<std::string> ids) {
  // Only records the ids and succeeds. The scripted pages do not change, so a reload shows the
  // same tasks unless the test edits them.
  completedAll.push_back(std::move(ids));
  co_return true;
}

Task<Result<ActivitiesModel>> ScriptedTaskPages::getActivitiesTasksList(GetActivitiesTasksListParams params) {
  co_return tasks.answer(params.order, params.page, params.subjectId);
}

// Logs each query, then answers by exact text; a query with no script succeeds with an empty
// result.
Task<Result<ActivitiesModel>> ScriptedTaskPages::globalSearch(GlobalSearchAPIParams params) {
  searched.push_back(params.searchText);
  auto it = searches.find(params.searchText);
  co_return it == searches.end() ? Result<ActivitiesModel>(ActivitiesModel{.success = true}) : it->second;
}

namespace {

// A detail page as a named stub: the page shows its segment, so a test sees which one opened.
GoRoute detailStub(const char* segment) {
  // The lambda captures the pointer, not a copy of the text, so `segment` must outlive the route,
  // as literals and constants do.
  return GoRoute{.path = segment,
                 .builder = [segment](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                   return ui::Text{.data = segment};
                 }};
}

// The detail pages each list has under its own path in the app's router.
std::vector<ui::RouteBase> detailStubs(std::initializer_list<const char*> segments) {
  std::vector<ui::RouteBase> routes;
  for (const char* segment : segments) routes.push_back(detailStub(segment));
  return routes;
}

// Builds one list's route: `Scope` supplies the dependencies, `Screen` the page, and the see-all
// page and detail stubs hang below it. For "tasks-screen" under "/activities-screen" the see-all
// page is named "/activities-screen/tasks-screen/see-all-screen".
template <class Scope, class Screen>
GoRoute listRoute(const char* segment, const std::string& prefix, std::initializer_list<const char*> details) {
  const std::string name = prefix + "/" + segment;
  std::vector<ui::RouteBase> routes = detailStubs(details);
  routes.push_back(GoRoute{.path = kSeeAllSegment,
                           .name = name + "/see-all-screen",
                           .builder = [name](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                             // The see-all page gets its own dependency scope, and its content
                             // arrives through the route's `extra`.
                             return GoRouteWrapper{.routeName = "see-all",
                                                   .dependencies = std::make_shared<SeeAllScreenDependencies>(),
                                                   .child = SeeAllScreen{.routePath = name + "/see-all-screen",
                                                                         .extra = s.extra}};
                           }});
  return GoRoute{.path = segment,
                 .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                   // A new scope is created whenever the builder runs, so nothing is shared
                   // between two lists.
                   return GoRouteWrapper{.routeName = "list", .dependencies = std::make_shared<Scope>(), .child = Screen{}};
                 },
                 .routes = std::move(routes)};
}

}  // namespace

ListScreensApp::ListScreensApp(std::string start, std::vector<ui::RouteBase> more) {
  // The two repositories are registered under their interfaces, because that is the type the
  // screens ask for; the notifiers go in under their own types. The destructor has to unregister
  // the same six types.
  sl().registerSingleton<IActivitiesScreenRepository>(activities);
  sl().registerSingleton<IGlobalRepository>(tasks);
  sl().registerSingleton(updates);
  sl().registerSingleton(subjects);
  sl().registerSingleton(settings);
  sl().registerSingleton(createOrigin);
  const std::string apps = "/activities-screen";
  std::vector<ui::RouteBase> pages = {
      listRoute<TasksPageDependencies, TasksPageView>("tasks-screen", apps, {kTaskDetailsSegment}),
      listRoute<ExamsPageDependencies, ExamsPageView>("exam-screen", apps, {kSubjectDetailsSegment}),
      listRoute<ClassPageDependencies, ClassesPageView>("classes-screen", apps,
                                                        {kSubjectDetailsSegment, kHolidayDetailsSegment}),
      listRoute<HolidayPageDependencies, HolidayPageView>("holidays-screen", apps, {kHolidayDetailsSegment}),
      listRoute<XtraPageDependencies, XtraPageView>("xtra-screen", apps, {kExtraDetailsSegment}),
      GoRoute{.path = "schedule-screen",
              .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                return GoRouteWrapper{.routeName = "schedule",
                                      .dependencies = std::make_shared<ActivitiesDependencies>(),
                                      .child = ScheduleScreenV2{}};
              },
              .routes = detailStubs({kSubjectDetailsSegment, kHolidayDetailsSegment})}};
  for (ui::RouteBase& route : more) pages.push_back(std::move(route));
  router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
      .routes = {GoRoute{.path = apps,
                         .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                           return ui::Text{.data = "Apps"};
                         },
                         .routes = std::move(pages)},
                 GoRoute{.path = "/add-new-event-screen",
                         .builder = [](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                           // The pointer form of any_cast gives null instead of throwing when
                           // `extra` holds no int. The page then reads "New entry -1", so a
                           // missing form index shows up in the test.
                           const int* page = std::any_cast<int>(&s.extra);
                           return ui::Text{.data = "New entry " + std::to_string(page ? *page : -1)};
                         }}},
      .initialLocation = std::move(start)});
}

// Leaves for the plain "Apps" page and settles first, so the list screens are taken down while
// their services are still registered. Unregistering after that frees the types for the next
// test's app.
ListScreensApp::~ListScreensApp() {
  router->go("/activities-screen");
  tester.pumpAndSettle();
  sl().unregister<IActivitiesScreenRepository>();
  sl().unregister<IGlobalRepository>();
  sl().unregister<ScheduleUpdateNotifier>();
  sl().unregister<UsersSubjectsListNotifier>();
  sl().unregister<SettingsDataNotifier>();
  sl().unregister<CreateFlowOriginNotifier>();
}

// Settling after the first frame lets page 1 be requested and answered, so a test can check the
// loaded list as soon as this returns.
void ListScreensApp::show(bool dark) {
  tester.pumpWidget(themed(dark ? PlannoraThemeEnum::dark : PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  tester.pumpAndSettle();
}

}  // namespace plannora::testing
