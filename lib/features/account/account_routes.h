#pragma once
// The route builders of the account and settings screens, each wrapping its screen in the page
// wrapper with the screen's dependency scope (tagged with the page's key). The route table
// (app_pages.cpp, student_shell_route.cpp) places them at their paths.
//
//   GoRoute{.path = "/profile-screen", .name = "/profile-screen", .builder = profileScreenPage()}
//
// Threading: UI loop only (builders run in the router's frames).
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder profileScreenPage();
ui::GoRouterWidgetBuilder profileEditScreenPage();       // extra: the UserModel (empty user when absent)
ui::GoRouterWidgetBuilder changePasswordScreenPage();
ui::GoRouterWidgetBuilder changeEmailScreenPage();       // extra: the current e-mail text, when given
ui::GoRouterWidgetBuilder changeEmailVerifyOtpScreenPage();
ui::GoRouterWidgetBuilder deleteAccountScreenPage();
ui::GoRouterWidgetBuilder changeIconPickerScreenPage();
ui::GoRouterWidgetBuilder globalSettingsScreenPage();
ui::GoRouterWidgetBuilder generalScreenPage();
ui::GoRouterWidgetBuilder personalizeScreenPage();
ui::GoRouterWidgetBuilder aboutScreenPage();
ui::GoRouterWidgetBuilder clearAccountDataScreenPage();

}  // namespace plannora
