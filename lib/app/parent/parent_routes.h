#pragma once
// The route builders of the parent's pages outside the portal's tab shell (sign-up steps, the
// parent sign-in, the older onboarding) and of the shell's profile tab, each wrapping its page
// in the route wrapper with the scope the route table names. app_pages.cpp places them:
//
//   GoRoute{.path = "/parent-signup-account-screen", .name = "/parent-signup-account-screen",
//           .builder = parentSignupAccountScreenPage()}
//
// Threading: UI loop only (builders run in the router's frames).
#include "lib/model/enums/user_types.h"
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder parentPortalSigninPage();
ui::GoRouterWidgetBuilder parentSignupAccountScreenPage();
ui::GoRouterWidgetBuilder parentSignupVerifyEmailScreenPage();  // extra: the e-mail ("" when absent)
ui::GoRouterWidgetBuilder parentSignupWhyFamiliesScreenPage();
ui::GoRouterWidgetBuilder parentSignupConnectChildScreenPage(InviteEntrySource fallback);  // extra: the source
ui::GoRouterWidgetBuilder parentSignupNotificationsScreenPage();  // extra: the student's name ("" when absent)
ui::GoRouterWidgetBuilder parentSignupLinkedScreenPage();       // extra: ParentSignupLinkedArgs
ui::GoRouterWidgetBuilder parentSignupAllSetScreenPage();       // extra: the student's name ("" when absent)
ui::GoRouterWidgetBuilder parentOnboardingScreenPage();
ui::GoRouterWidgetBuilder parentOnboardingLoadingScreenPage();
ui::GoRouterWidgetBuilder parentHowPnrWorksPage();
ui::GoRouterWidgetBuilder parentProfileTabPage();

}  // namespace plannora
