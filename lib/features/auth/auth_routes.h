#pragma once
// The route builders of the sign-in, sign-up and password-reset screens, each wrapping its
// screen in the page wrapper with the screen's dependency scope (tagged with the page's key).
// The route table (app_pages.cpp) places them at their paths.
//
//   GoRoute{.path = "/login-screen", .name = "/login-screen", .builder = loginScreenPage()}
//
// Threading: UI loop only (builders run in the router's frames).
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder getStartedScreenPage();
ui::GoRouterWidgetBuilder loginScreenPage();
ui::GoRouterWidgetBuilder registerScreenPage();
ui::GoRouterWidgetBuilder registerVerifyOtpScreenPage();    // extra: the e-mail text
ui::GoRouterWidgetBuilder accountAlreadyExistScreenPage();
ui::GoRouterWidgetBuilder emailVerifiedScreenPage();        // extra: VerifyEmailRouteArgs
ui::GoRouterWidgetBuilder forgotScreenPage();
ui::GoRouterWidgetBuilder forgotVerifyOtpScreenPage();      // extra: the e-mail text
// extra: ResetPasswordScreenRouteParams, or a reset link's code as text (no e-mail then)
ui::GoRouterWidgetBuilder forgotPasswordResetScreenPage();
ui::GoRouterWidgetBuilder passwordResetSuccessScreenPage();

}  // namespace plannora
