/*
 * Supplies the page builder for the subject list: each call makes a new scope object and wraps the
 * screen in it, tagged with the state's page key, so two pages never share one.
 */
#include "lib/features/manage_subject/subject_routes.h"

#include <memory>

#include "lib/features/manage_subject/screens/manage_subject_screen.h"
#include "lib/features/manage_subject/subject_dependencies.h"
#include "lib/shell/go_route_wrapper.h"

namespace plannora {

ui::GoRouterWidgetBuilder manageSubjectScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "manage-subject-screen",
                          .dependencies = std::make_shared<ManageSubjectScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = ManageSubjectScreen{}};
  };
}

}  // namespace plannora
