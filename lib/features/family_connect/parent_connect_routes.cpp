#include "lib/features/family_connect/parent_connect_routes.h"

#include <memory>

#include "lib/features/family_connect/parent_connect_dependencies.h"
#include "lib/features/family_connect/screens/family_connect_screen.h"
#include "lib/features/family_connect/screens/parent_connect_invite_screen.h"
#include "lib/shell/go_route_wrapper.h"

namespace plannora {

ui::GoRouterWidgetBuilder familyConnectScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/family-connect-screen",
                          .dependencies = std::make_shared<ParentConnectDependencies>(),
                          .tag = state.pageKey,
                          .child = FamilyConnectScreen{}};
  };
}

ui::GoRouterWidgetBuilder parentConnectInviteScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    const auto* params = std::any_cast<ParentConnectInviteParams>(&state.extra);
    return GoRouteWrapper{.routeName = "/parent-connect-invite-screen",
                          .dependencies = std::make_shared<ParentConnectDependencies>(),
                          .tag = state.pageKey,
                          .child = ParentConnectInviteScreen{.params = params ? *params : ParentConnectInviteParams{}}};
  };
}

}  // namespace plannora
