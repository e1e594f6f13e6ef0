/*
 * Builds the widget for each onboarding route from the router state. Most pages go through page()
 * or plain(), which add the route wrapper and nothing else; the code-entry and sign-in pages fill
 * the wrapper themselves because they also need a dependency scope. Pages take their input from
 * the query parameters or from the untyped extra value, and missing or mistyped input leads to a
 * default instead of an error.
 */
#include "lib/features/onboarding/onboarding_routes.h"

#include <any>

#include "lib/features/auth/auth_dependencies.h"
#include "lib/features/onboarding/screens/onboarding_camera_screen.h"
#include "lib/features/onboarding/screens/onboarding_email_signup_screen.h"
#include "lib/features/onboarding/screens/onboarding_finish_screens.h"
#include "lib/features/onboarding/screens/onboarding_otp_screen.h"
#include "lib/features/onboarding/screens/onboarding_review_screens.h"
#include "lib/features/onboarding/screens/onboarding_settings_screen.h"
#include "lib/features/onboarding/screens/onboarding_sign_in_screen.h"
#include "lib/features/onboarding/screens/onboarding_slides_screen.h"
#include "lib/features/onboarding/screens/onboarding_start_screens.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"

namespace plannora {

namespace {

// make is copied into the builder and called with the current state on each build, so it should
// hold no references to locals. name is kept as a bare pointer and must outlive the builder, as
// the literals below do.
template <class Make>
ui::GoRouterWidgetBuilder page(const char* name, Make make) {
  return [name, make](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = name, .child = make(state)};
  };
}

// For pages that need nothing from the route: the state is ignored and Screen is
// default-constructed on each build.
template <class Screen>
ui::GoRouterWidgetBuilder plain(const char* name) {
  return page(name, [](const ui::GoRouterState&) { return ui::Widget(Screen{}); });
}

}  // namespace

OnboardingCameraOptions onboardingCameraOptions(const ui::GoRouterState& state) {
  // A missing key reads as an empty string, so the comparisons below treat it like a value that
  // does not match.
  auto query = [&](const char* key) {
    auto it = state.queryParameters.find(key);
    return it == state.queryParameters.end() ? std::string() : it->second;
  };
  // Only the exact text "true" turns this on; "1", "TRUE" or no parameter leave it false. With
  // onboarding=true and source=timetable_scan_prompt the result is {true, the retry text}; with no
  // query it is {false, ""}.
  OnboardingCameraOptions options{.onboarding = query("onboarding") == "true"};
  if (query("source") == "timetable_scan_prompt")
    options.errorText = "Couldn't read that one. Try a straighter photo, or add classes by hand.";
  return options;
}

ui::GoRouterWidgetBuilder onboardingInitialScreenPage() {
  return plain<OnboardingInitialScreen>("/onboarding-screen-view");
}
ui::GoRouterWidgetBuilder onboardingNewOrReturningScreenPage() {
  return plain<OnboardingNewOrReturningScreen>("/onboarding-new-or-returning-screen");
}
ui::GoRouterWidgetBuilder onboardingGradesIntroScreenPage() {
  return plain<OnboardingGradesIntroScreen>("/onboarding-grades-intro-screen");
}
ui::GoRouterWidgetBuilder onboardingMethodScreenPage() {
  return plain<OnboardingMethodScreen>("/onboarding-method-screen");
}
ui::GoRouterWidgetBuilder onboardingCameraScreenPage() {
  return page("/onboarding-camera-screen", [](const ui::GoRouterState& s) {
    // The options mark "no error" with an empty string while the screen takes an optional, so
    // empty is mapped to nullopt here.
    const auto options = onboardingCameraOptions(s);
    return ui::Widget(OnboardingCameraScreen{
        .isOnboarding = options.onboarding,
        .failureText = options.errorText.empty() ? std::nullopt : std::optional<std::string>(options.errorText)});
  });
}
ui::GoRouterWidgetBuilder onboardingConfirmClassesScreenPage() {
  return page("/onboarding-confirm-classes-screen", [](const ui::GoRouterState& s) {
    // The camera says whether it was part of the onboarding; a retake opens it the same way.
    const auto it = s.queryParameters.find("onboarding");
    // The default is the reverse of the camera's: without the parameter this page counts as part
    // of the onboarding. A parameter that is present must be exactly "true", so onboarding=false
    // and onboarding=1 both give false.
    return ui::Widget(OnboardingConfirmClassesScreen{.isOnboarding = it == s.queryParameters.end() || it->second == "true"});
  });
}
ui::GoRouterWidgetBuilder onboardingClassEditorScreenPage() {
  return page("/onboarding-class-editor-screen", [](const ui::GoRouterState& s) {
    // The pointer form of any_cast gives null, where the reference form would throw, if extra is
    // empty or holds another type. The type must match exactly, so callers have to pass a
    // ClassEditorArgs itself. The arguments are copied into the screen, which then does not depend
    // on the router state.
    const auto* args = std::any_cast<ClassEditorArgs>(&s.extra);
    return ui::Widget(OnboardingClassEditorScreen{.args = args ? std::optional(*args) : std::nullopt});
  });
}
ui::GoRouterWidgetBuilder onboardingRevealScreenPage() {
  return plain<OnboardingRevealScreen>("/onboarding-reveal-screen");
}
ui::GoRouterWidgetBuilder onboardingNotifyScreenPage() {
  return plain<OnboardingNotifyScreen>("/onboarding-notify-screen");
}
ui::GoRouterWidgetBuilder onboardingSaveGateScreenPage() {
  return page("/onboarding-save-gate-screen", [](const ui::GoRouterState& s) {
    // Tests the pointer before the value: no extra, an extra of another type and an actual false
    // all give remindersEnabled = false.
    const bool* flag = std::any_cast<bool>(&s.extra);
    return ui::Widget(OnboardingSaveGateScreen{.remindersEnabled = flag && *flag});
  });
}
// Shows the same screen type as the route above, switched to its empty form; extra is not read, so
// remindersEnabled is left at the screen's own default.
ui::GoRouterWidgetBuilder onboardingSaveGateEmptyScreenPage() {
  return page("/onboarding-save-gate-empty-screen",
              [](const ui::GoRouterState&) { return ui::Widget(OnboardingSaveGateScreen{.empty = true}); });
}

ui::GoRouterWidgetBuilder onboardingSettingsScreenPage() {
  return plain<OnboardingSettingsScreen>("/onboarding-settings-screen");
}

ui::GoRouterWidgetBuilder onboardingSlidesScreenPage() {
  return plain<OnboardingSlidesScreen>("/onboarding-slides-screen");
}

ui::GoRouterWidgetBuilder onboardingEmailSignupScreenPage() {
  return plain<OnboardingEmailSignupScreen>("/onboarding-email-signup-screen");
}

// Written out in full because page() sets neither dependencies nor tag. Each build makes a new
// VerifyEmailScreenDependencies, tagged with the page key, and the e-mail falls back to an empty
// string.
ui::GoRouterWidgetBuilder onboardingOtpScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/onboarding-otp-screen",
                          .dependencies = std::make_shared<VerifyEmailScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = OnboardingOtpScreen{.email = extraOr(state.extra, std::string())}};
  };
}

// Same form as the code-entry page but with the AuthDependencies scope, and the screen takes
// nothing from extra.
ui::GoRouterWidgetBuilder onboardingSignInScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/onboarding-sign-in-screen",
                          .dependencies = std::make_shared<AuthDependencies>(),
                          .tag = state.pageKey,
                          .child = OnboardingSignInScreen{}};
  };
}

}  // namespace plannora
