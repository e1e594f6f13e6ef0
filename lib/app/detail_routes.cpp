/*
 * Builds the route objects for the detail, see-all and subject-manager pages. Each detail builder
 * joins its prefix and segment into a name, then returns a route whose builder reads the arguments
 * from the navigation state, derives a scope tag and wraps the screen in a GoRouteWrapper with its
 * dependencies. The name goes on as the prefix of nested routes, so one page reached through
 * different parents has a different name each time. Nothing is shared between routes: what a page
 * needs comes from the captured strings and the state handed to its builder.
 */
#include "lib/app/detail_routes.h"

#include "lib/features/activity_lists/screens/see_all_screen.h"
#include "lib/features/activity_lists/services/activities_dependencies.h"
#include "lib/features/details/details_dependencies.h"
#include "lib/features/details/screens/class_details_screen.h"
#include "lib/features/details/screens/picture_details_screens.h"
#include "lib/features/details/screens/task_details_screen.h"
#include "lib/features/manage_subject/subject_routes.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/navigator_key.h"
#include "lib/shell/route_page.h"

namespace plannora {

namespace {

// The child id a parent's calendar passes as the arguments' extra value ("" for a student).
std::string childIdOf(const RouteArguments<ScheduleItem>& args) {
  // The pointer form of any_cast gives null on an empty or differently typed value instead of
  // throwing. The type must match exactly: a string literal stored as const char* would count as
  // no child id.
  const auto* text = std::any_cast<std::string>(&args.extra);
  return text ? *text : std::string();
}

}  // namespace

// The task page is nested by passing this route's full name as its prefix. With prefix
// "/calendar-screen" the name is "/calendar-screen/subject-details-screen" and the nested task
// route becomes "/calendar-screen/subject-details-screen/task-details-screen". The lambda captures
// name and prefix by value because it runs long after this call's reference parameter is gone.
ui::GoRoute classDetailsRoute(const std::string& prefix) {
  const std::string name = prefix + "/" + kSubjectDetailsSegment;
  return ui::GoRoute{
      .path = kSubjectDetailsSegment,
      .name = name,
      .builder = [name, prefix](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
        const auto args = scheduleItemArguments(state.extra);
        // One tag feeds both the wrapper and the cubit name. Keep them derived from the same
        // value, or the screen would ask for a cubit name that does not belong to its scope.
        const std::string tag = detailScopeTag(state);
        return GoRouteWrapper{.routeName = name,
                              .dependencies = std::make_shared<SubjectDetailsScreenDependencies>(),
                              .tag = tag,
                              .child = ClassDetailsScreen{.item = args.data,
                                                          .childId = childIdOf(args),
                                                          .cubitName = detailCubitName(kSubjectDetailsCubitName, tag),
                                                          .returnPath = prefix}};
      },
      .routes = {taskDetailsRoute(name)}};
}

// Used twice, under the class page and directly under a list, so returnPath must be the prefix
// given here and not a fixed list path.
ui::GoRoute taskDetailsRoute(const std::string& prefix) {
  const std::string name = prefix + "/" + kTaskDetailsSegment;
  return ui::GoRoute{
      .path = kTaskDetailsSegment,
      .name = name,
      .builder = [name, prefix](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
        const auto args = scheduleItemArguments(state.extra);
        const std::string tag = detailScopeTag(state);
        return GoRouteWrapper{.routeName = name,
                              .dependencies = std::make_shared<TaskDetailsScreenDependencies>(),
                              .tag = tag,
                              .child = TaskDetailsScreen{.item = args.data,
                                                         .childId = childIdOf(args),
                                                         .cubitName = detailCubitName(kTaskDetailsCubitName, tag),
                                                         .returnPath = prefix}};
      }};
}

// The childId initializer comes last here, unlike in the class and task builders: C++ designated
// initializers must follow the order in which the struct declares its fields.
ui::GoRoute holidayDetailsRoute(const std::string& prefix) {
  const std::string name = prefix + "/" + kHolidayDetailsSegment;
  return ui::GoRoute{
      .path = kHolidayDetailsSegment,
      .name = name,
      .builder = [name, prefix](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
        const auto args = scheduleItemArguments(state.extra);
        const std::string tag = detailScopeTag(state);
        return GoRouteWrapper{.routeName = name,
                              .dependencies = std::make_shared<HolidayDetailsScreenDependencies>(),
                              .tag = tag,
                              .child = HolidayDetailsScreen{.item = args.data,
                                                            .cubitName = detailCubitName(kHolidayDetailsCubitName, tag),
                                                            .returnPath = prefix,
                                                            .childId = childIdOf(args)}};
      }};
}

// Follows the holiday builder step by step, with its own segment, dependencies and cubit name
// constant; a change to the argument or tag handling belongs in all four detail builders.
ui::GoRoute extraDetailsRoute(const std::string& prefix) {
  const std::string name = prefix + "/" + kExtraDetailsSegment;
  return ui::GoRoute{
      .path = kExtraDetailsSegment,
      .name = name,
      .builder = [name, prefix](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
        const auto args = scheduleItemArguments(state.extra);
        const std::string tag = detailScopeTag(state);
        return GoRouteWrapper{.routeName = name,
                              .dependencies = std::make_shared<ExtraDetailsScreenDependencies>(),
                              .tag = tag,
                              .child = ExtraDetailsScreen{.item = args.data,
                                                          .cubitName = detailCubitName(kExtraDetailsCubitName, tag),
                                                          .returnPath = prefix,
                                                          .childId = childIdOf(args)}};
      }};
}

std::vector<ui::RouteBase> detailRoutes(const std::string& prefix) {
  return {classDetailsRoute(prefix), taskDetailsRoute(prefix), holidayDetailsRoute(prefix), extraDetailsRoute(prefix)};
}

// The see-all name is the prefix of its nested detail pages, so "/calendar-screen" leads to
// "/calendar-screen/see-all-screen/task-details-screen". That keeps them apart from the detail
// routes placed directly under the list.
ui::GoRoute seeAllRoute(const std::string& prefix) {
  const std::string name = prefix + "/" + kSeeAllSegment;
  return ui::GoRoute{.path = kSeeAllSegment,
                     .name = name,
                     .builder = [name](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
                       // No tag is set for this page, and the extra is passed on undecoded, so
                       // SeeAllScreen has to interpret it itself.
                       return GoRouteWrapper{.routeName = name,
                                             .dependencies = std::make_shared<SeeAllScreenDependencies>(),
                                             .child = SeeAllScreen{.routePath = name, .extra = state.extra}};
                     },
                     .routes = detailRoutes(name)};
}

// Takes no prefix, so its name is the same wherever it is added; adding it twice to one router
// would repeat that name.
ui::GoRoute manageSubjectRoute() {
  return ui::GoRoute{.path = "manage-subject-screen",
                     .name = "manage-subject-screen",
                     .builder = manageSubjectScreenPage(),
                     .parentNavigatorKey = navigatorKey()};
}

// The page key tells apart two pages at the same location: keys "a" and "b" at
// "/x/task-details-screen" give "/x/task-details-screen-a" and "/x/task-details-screen-b".
std::string detailScopeTag(const ui::GoRouterState& state) { return state.matchedLocation + "-" + state.pageKey; }

std::string detailCubitName(const std::string& scopeAndCubit, const std::string& tag) {
  return scopeAndCubit + "-" + tag;
}

// Lets the builders run when a page is opened without arguments. An extra holding a bare
// ScheduleItem instead of RouteArguments<ScheduleItem> also falls back to the empty arguments.
RouteArguments<ScheduleItem> scheduleItemArguments(const std::any& extra) {
  return extraOr(extra, RouteArguments<ScheduleItem>{});
}

}  // namespace plannora
