/*
 * Each function here returns a builder that the router calls with the current route state and that
 * answers with a screen inside a GoRouteWrapper. Apart from the about screen, they go through the
 * page helper, which adds a dependency scope and uses the page key as the wrapper's tag. Nothing
 * is built when these functions are called; the scope and the screen come into being when the
 * router runs the builder. Data for a screen travels in the route state, as its extra value or its
 * page key.
 */
#include "lib/features/account/account_routes.h"

#include <any>
#include <memory>

#include "lib/features/account/account_dependencies.h"
#include "lib/features/account/screens/about_screen.h"
#include "lib/features/account/screens/change_email_screen.h"
#include "lib/features/account/screens/change_password_screen.h"
#include "lib/features/account/screens/delete_account_screen.h"
#include "lib/features/account/screens/general_screen.h"
#include "lib/features/account/screens/global_settings_screen.h"
#include "lib/features/account/screens/personalize_screen.h"
#include "lib/features/account/screens/profile_edit_screen.h"
#include "lib/features/account/screens/profile_screen.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"

namespace plannora {

namespace {

// Scope is the screen's dependency class and has to be default constructible; make turns the route
// state into the screen. The builder keeps the name as a bare pointer, so it must outlive the
// builder, which the string literals passed below do.
template <class Scope, class Make>
ui::GoRouterWidgetBuilder page(const char* name, Make make) {
  // The lambda makes a new Scope on each call, so two pages of the same route don't get the same
  // scope object from here.
  return [name, make](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = name,
                          .dependencies = std::make_shared<Scope>(),
                          .tag = state.pageKey,
                          .child = make(state)};
  };
}

}  // namespace

ui::GoRouterWidgetBuilder profileScreenPage() {
  return page<ProfileScreenDependencies>("/profile-screen", [](const ui::GoRouterState&) { return ui::Widget(ProfileScreen{}); });
}
ui::GoRouterWidgetBuilder profileEditScreenPage() {
  return page<ProfileEditScreenDependencies>("/profile-edit-screen", [](const ui::GoRouterState& s) {
    // The extra value is untyped, so a fallback is passed along: without a user the screen starts
    // from an empty UserModel.
    return ui::Widget(ProfileEditScreen{.user = extraOr(s.extra, UserModel{})});
  });
}
ui::GoRouterWidgetBuilder changePasswordScreenPage() {
  return page<ChangePasswordScreenDependencies>("/change-password-screen",
                                                [](const ui::GoRouterState&) { return ui::Widget(ChangePasswordScreen{}); });
}
ui::GoRouterWidgetBuilder changeEmailScreenPage() {
  return page<ChangeEmailScreenDependencies>("/change-email-screen", [](const ui::GoRouterState& s) {
    return ui::Widget(ChangeEmailScreen{.currentEmail = extraOr(s.extra, std::string())});
  });
}
ui::GoRouterWidgetBuilder changeEmailVerifyOtpScreenPage() {
  // This uses the same scope type as the change e-mail page, because the code screen continues the
  // work of the cubit that the first screen filled in.
  return page<ChangeEmailScreenDependencies>("/change-email-verify-otp-screen", [](const ui::GoRouterState&) {
    return ui::Widget(ChangeEmailVerifyOtpScreen{});
  });
}
ui::GoRouterWidgetBuilder deleteAccountScreenPage() {
  return page<DeleteAccountScreenDependencies>("/delete-account-screen",
                                               [](const ui::GoRouterState&) { return ui::Widget(DeleteAccountScreen{}); });
}
ui::GoRouterWidgetBuilder changeIconPickerScreenPage() {
  return page<ChangeIconPickerDependencies>("/change-icon-picker",
                                            [](const ui::GoRouterState&) { return ui::Widget(ChangeIconPickerScreen{}); });
}
ui::GoRouterWidgetBuilder globalSettingsScreenPage() {
  return page<GlobalSettingsScreenDependencies>("/activities-screen/settings-screen",
                                                [](const ui::GoRouterState&) { return ui::Widget(GlobalSettingsScreen{}); });
}
// From here on the route names are plain words without a slash, unlike the path-like names above,
// so code that compares names has to spell each one as it stands here.
ui::GoRouterWidgetBuilder generalScreenPage() {
  return page<GeneralScreenDependencies>("GeneralScreen", [](const ui::GoRouterState&) { return ui::Widget(GeneralScreen{}); });
}
ui::GoRouterWidgetBuilder personalizeScreenPage() {
  return page<PersonalizeScreenDependencies>("PersonalizeScreen", [](const ui::GoRouterState& s) {
    // The screen receives the same page key that the wrapper gets as its tag, so both refer to one
    // page instance.
    return ui::Widget(PersonalizeScreen{.tag = s.pageKey});
  });
}
ui::GoRouterWidgetBuilder aboutScreenPage() {
  // The about screen has no dependency scope, so it bypasses the page helper and leaves the
  // wrapper's dependencies and tag at their defaults.
  return [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
    return GoRouteWrapper{.routeName = "AboutScreen", .child = AboutScreen{}};
  };
}
ui::GoRouterWidgetBuilder clearAccountDataScreenPage() {
  return page<ClearAccountDataDependencies>("ClearAccountDataScreen",
                                            [](const ui::GoRouterState&) { return ui::Widget(ClearAccountDataScreen{}); });
}

}  // namespace plannora
