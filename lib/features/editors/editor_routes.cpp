#include "lib/features/editors/editor_routes.h"

#include <memory>

#include "lib/app/go_route_wrapper.h"
#include "lib/app/route_page.h"
#include "lib/features/editors/editor_dependencies.h"
#include "lib/features/editors/screens/update_holiday_edit_screen.h"

namespace plannora {

ui::GoRouterWidgetBuilder updateHolidayEditScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{
        .routeName = "/update-holiday-edit-screen",
        .dependencies = std::make_shared<UpdateHolidayEditScreenDependencies>(),
        .tag = state.pageKey,
        .child = UpdateHolidayEditScreen{
            .arguments = extraOr(state.extra, UpdateScheduleScreenRouteArguments::empty)}};
  };
}

}  // namespace plannora
