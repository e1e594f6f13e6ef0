/*
 * Supplies the route table with builders for the two academic-year pages. Each run of a builder
 * wraps its screen in a GoRouteWrapper with a new scope object, because a scope remembers for
 * itself whether it registered the services, and passes the page key as the tag.
 */
#include "lib/features/manage_academic_year/academic_year_routes.h"

#include <memory>

#include "lib/features/manage_academic_year/academic_year_dependencies.h"
#include "lib/features/manage_academic_year/screens/add_update_academic_year_screen.h"
#include "lib/features/manage_academic_year/screens/manage_academic_year_screen.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"

namespace plannora {

ui::GoRouterWidgetBuilder manageAcademicYearScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/manage_academic_year",
                          .dependencies = std::make_shared<ManageAcademicScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = ManageAcademicYearScreen{}};
  };
}

ui::GoRouterWidgetBuilder addUpdateAcademicYearScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    // Without a year in the route's extra the form receives the empty year, which its cubit treats
    // as a new year to create.
    return GoRouteWrapper{.routeName = "/add_update_academic_year",
                          .dependencies = std::make_shared<AddUpdateAcademicScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = AddUpdateAcademicYearScreen{.year = extraOr(state.extra, AcademicYearModel::empty)}};
  };
}

}  // namespace plannora
