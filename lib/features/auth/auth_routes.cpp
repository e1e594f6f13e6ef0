/*
 * Makes the builders that turn a route's state into a wrapped sign-in screen. Each public function
 * gives a route name and a small lambda to one of two templates, one adding a dependency scope and
 * one not, and gets back a builder that runs the lambda whenever the router calls it. What a
 * screen needs from the page before it travels in the state's untyped extra and is read inside
 * that lambda, so nothing is kept between two builds.
 */
#include "lib/features/auth/auth_routes.h"

#include <memory>

#include "lib/features/auth/auth_dependencies.h"
#include "lib/features/auth/reset_screen_cubit.h"
#include "lib/features/auth/screens/email_verified_screen.h"
#include "lib/features/auth/screens/forgot_password_screens.h"
#include "lib/features/auth/screens/get_started_screen.h"
#include "lib/features/auth/screens/login_screen.h"
#include "lib/features/auth/screens/register_screen.h"
#include "lib/features/auth/screens/verify_otp_for_register_user.h"
#include "lib/model/records/route_arguments.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"

namespace plannora {

namespace {

// The caller names Scope, while Make is deduced from the lambda. The scope object is created
// inside the returned builder, so each build has its own, tagged with that page's key; created
// outside, it would be shared by all pages of the route. The name is captured as a bare pointer
// and must outlive the builder, as the string literals below do.
template <class Scope, class Make>
ui::GoRouterWidgetBuilder page(const char* name, Make make) {
  return [name, make](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = name,
                          .dependencies = std::make_shared<Scope>(),
                          .tag = state.pageKey,
                          .child = make(state)};
  };
}

// For screens that need no registrations: the wrapper gets neither a scope nor a tag. The name
// must outlive the builder here too.
template <class Make>
ui::GoRouterWidgetBuilder plainPage(const char* name, Make make) {
  return [name, make](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = name, .child = make(state)};
  };
}

ResetPasswordScreenRouteParams resetParams(const std::any& extra) {
  // The pointer form of any_cast gives null instead of throwing when extra is empty or holds
  // another type. Full parameters pass through unchanged, while a plain text such as "4821"
  // becomes the otp beside an empty e-mail.
  if (const auto* params = std::any_cast<ResetPasswordScreenRouteParams>(&extra)) return *params;
  return {.email = "", .otp = extraOr(extra, std::string())};
}

}  // namespace

ui::GoRouterWidgetBuilder getStartedScreenPage() {
  return page<AuthDependencies>("/get-started-screen", [](const ui::GoRouterState&) { return ui::Widget(GetStartedScreen{}); });
}
ui::GoRouterWidgetBuilder loginScreenPage() {
  return page<AuthDependencies>("/login-screen", [](const ui::GoRouterState&) { return ui::Widget(LoginScreen{}); });
}
ui::GoRouterWidgetBuilder registerScreenPage() {
  return page<RegisterScreenDependencies>("/register-screen",
                                          [](const ui::GoRouterState&) { return ui::Widget(RegisterScreen{}); });
}
ui::GoRouterWidgetBuilder registerVerifyOtpScreenPage() {
  return page<VerifyEmailScreenDependencies>("/register-verify-otp-screen", [](const ui::GoRouterState& s) {
    return ui::Widget(VerifyOtpForRegisterUser{.email = extraOr(s.extra, std::string())});
  });
}
ui::GoRouterWidgetBuilder accountAlreadyExistScreenPage() {
  return plainPage("/account-already-exists-screen",
                   [](const ui::GoRouterState&) { return ui::Widget(AccountAlreadyExistScreen{}); });
}
ui::GoRouterWidgetBuilder emailVerifiedScreenPage() {
  return page<VerifyEmailScreenDependencies>("/email-verified-screen", [](const ui::GoRouterState& s) {
    // The token becomes the screen's code, and isLoggedIn alone decides whether the screen runs as
    // the change of an e-mail address.
    const auto args = extraOr(s.extra, VerifyEmailRouteArgs::empty);
    return ui::Widget(EmailVerifiedScreen{.code = args.token, .changeEmailFlow = args.isLoggedIn});
  });
}
ui::GoRouterWidgetBuilder forgotScreenPage() {
  return page<ForgotScreenDependencies>("/forgot-screen",
                                        [](const ui::GoRouterState&) { return ui::Widget(ForgotPasswordSendResetLinkScreen{}); });
}
ui::GoRouterWidgetBuilder forgotVerifyOtpScreenPage() {
  // This page and the new-password page use the same kind of scope but each build creates its own
  // object, and the e-mail and code reach the next page through extra.
  return page<ResetScreenDependencies>("/forgot-verify-otp-screen", [](const ui::GoRouterState& s) {
    return ui::Widget(VerifyOtpForForgetPassword{.email = extraOr(s.extra, std::string())});
  });
}
ui::GoRouterWidgetBuilder forgotPasswordResetScreenPage() {
  return page<ResetScreenDependencies>("/forgot-password-reset-screen", [](const ui::GoRouterState& s) {
    const auto params = resetParams(s.extra);
    return ui::Widget(ForgotPasswordResetScreen{.email = params.email, .otp = params.otp});
  });
}
ui::GoRouterWidgetBuilder passwordResetSuccessScreenPage() {
  return plainPage("/password-reset-success-screen",
                   [](const ui::GoRouterState&) { return ui::Widget(ResetPasswordSuccessScreen{}); });
}

}  // namespace plannora
