#pragma once
// The route builders of the parent-portal introduction ("/parent-portal/intro") and the
// "Invite a parent" screen ("/parent-portal/share"), each in the page wrapper with its scope.
//
// Threading: UI loop only (builders run in the router's frames).
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder parentPortalIntroScreenPage();
ui::GoRouterWidgetBuilder inviteParentScreenPage();

}  // namespace plannora
