#pragma once
// The route builders of the family-connect screen and the invitation screen, each in the page
// wrapper with its own ParentConnectDependencies (tagged with the page's key). The invitation
// screen's extra is a ParentConnectInviteParams (all empty when absent or of another type).
//
//   GoRoute{.path = "/family-connect-screen", .name = "/family-connect-screen",
//           .builder = familyConnectScreenPage()}
//
// Threading: UI loop only (builders run in the router's frames).
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder familyConnectScreenPage();
ui::GoRouterWidgetBuilder parentConnectInviteScreenPage();

}  // namespace plannora
