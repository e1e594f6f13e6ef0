#include "lib/features/family_connect/invite_parent/invite_parent_routes.h"

#include <memory>

#include "lib/features/family_connect/invite_parent/invite_parent_dependencies.h"
#include "lib/features/family_connect/invite_parent/screens/invite_parent_screen.h"
#include "lib/features/family_connect/invite_parent/screens/parent_portal_intro_screen.h"
#include "lib/shell/go_route_wrapper.h"

namespace plannora {

ui::GoRouterWidgetBuilder parentPortalIntroScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/parent-portal/intro",
                          .dependencies = std::make_shared<ParentPortalIntroDependencies>(),
                          .tag = state.pageKey,
                          .child = ParentPortalIntroScreen{}};
  };
}

ui::GoRouterWidgetBuilder inviteParentScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/parent-portal/share",
                          .dependencies = std::make_shared<InviteParentDependencies>(),
                          .tag = state.pageKey,
                          .child = InviteParentScreen{}};
  };
}

}  // namespace plannora
