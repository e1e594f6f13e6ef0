#pragma once
// The page builders of the parent's connection and alert screens, as the route table opens
// them: each reads its route's extra (a default when absent) and wraps its screen in the route
// wrapper (the alerts page also in the reminder settings' scope).
//
// Threading: UI loop only (builders run in the router's frames).
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder inviteQrScreenPage();         // extra ParentInviteScreenArgs or InviteEntrySource
ui::GoRouterWidgetBuilder inviteEmailScreenPage();      // the same
ui::GoRouterWidgetBuilder connectedStudentsScreenPage();
ui::GoRouterWidgetBuilder studentSettingsScreenPage();  // extra Children
ui::GoRouterWidgetBuilder inviteDeclinedScreenPage();   // extra the student's name
ui::GoRouterWidgetBuilder alertsRemindersScreenPage();
ui::GoRouterWidgetBuilder linkedAccountTabPage();
ui::GoRouterWidgetBuilder verifyChildOtpScreenPage();   // extra VerifyChildOtpRouteArgs

}  // namespace plannora
