/*
 * Builds the pages of the four edit routes. Each function returns a builder that captures nothing,
 * so all it knows of a navigation comes from the router state: the page key, used as the scope's
 * tag, and the untyped extra, which carries the screen's arguments. GoRouteWrapper receives the
 * scope and the screen together under the route's name.
 */
#include "lib/features/editors/editor_routes.h"

#include <memory>

#include "lib/features/editors/editor_dependencies.h"
#include "lib/features/editors/screens/exam_update_screen.h"
#include "lib/features/editors/screens/update_holiday_edit_screen.h"
#include "lib/features/editors/screens/update_task_screen.h"
#include "lib/features/editors/screens/xtra_form_screens.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"

namespace plannora {

ui::GoRouterWidgetBuilder updateHolidayEditScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    // The scope is made inside the lambda, so each run of the builder gets its own object; made
    // outside and captured, it would be shared by pages opened from the same route.
    return GoRouteWrapper{
        .routeName = "/update-holiday-edit-screen",
        .dependencies = std::make_shared<UpdateHolidayEditScreenDependencies>(),
        .tag = state.pageKey,
        .child = UpdateHolidayEditScreen{
            .arguments = extraOr(state.extra, UpdateScheduleScreenRouteArguments::empty)}};
  };
}

ui::GoRouterWidgetBuilder examUpdateScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    auto args = extraOr(state.extra, RouteArguments<ScheduleItem>{});
    // A parent editing a child's exam passes the child's id along.
    const auto* child = std::any_cast<std::string>(&args.extra);
    // The pointer form of any_cast gives null instead of throwing when the extra holds something
    // other than a string, and the child id is then empty. The pointer looks into args, and the
    // initializers run in order, so args is copied into the screen here: moving it could empty the
    // id before it is read.
    return GoRouteWrapper{.routeName = "/update-exam-screen",
                          .dependencies = std::make_shared<ExamUpdateScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = ExamUpdateScreen{.arguments = args, .childId = child ? *child : std::string()}};
  };
}

ui::GoRouterWidgetBuilder updateTaskScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/update-task-screen",
                          .dependencies = std::make_shared<UpdateTaskScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = UpdateTaskScreen{
                              .arguments = extraOr(state.extra, UpdateScheduleScreenRouteArguments::empty)}};
  };
}

ui::GoRouterWidgetBuilder updateXtraScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/update-xtra-screen",
                          .dependencies = std::make_shared<UpdateXtraScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = UpdateXtraFormScreen{
                              .arguments = extraOr(state.extra, UpdateScheduleScreenRouteArguments::empty)}};
  };
}

}  // namespace plannora
