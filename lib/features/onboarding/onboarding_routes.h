#pragma once
// The route builders of the onboarding pages, each wrapping its page in the route wrapper (which
// logs the screen and hosts its scope). The route table (app_pages.cpp) places them:
//
//   GoRoute{.path = "/onboarding-method-screen", .name = "/onboarding-method-screen",
//           .builder = onboardingMethodScreenPage()}
//
// Threading: UI loop only (builders run in the router's frames).
#include <string>

#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder onboardingInitialScreenPage();
ui::GoRouterWidgetBuilder onboardingNewOrReturningScreenPage();
ui::GoRouterWidgetBuilder onboardingGradesIntroScreenPage();
ui::GoRouterWidgetBuilder onboardingMethodScreenPage();
ui::GoRouterWidgetBuilder onboardingCameraScreenPage();          // query: onboarding, source
ui::GoRouterWidgetBuilder onboardingConfirmClassesScreenPage();
ui::GoRouterWidgetBuilder onboardingClassEditorScreenPage();     // extra: ClassEditorArgs
ui::GoRouterWidgetBuilder onboardingRevealScreenPage();
ui::GoRouterWidgetBuilder onboardingNotifyScreenPage();
ui::GoRouterWidgetBuilder onboardingSaveGateScreenPage();        // extra: reminders enabled (false otherwise)
ui::GoRouterWidgetBuilder onboardingSaveGateEmptyScreenPage();
ui::GoRouterWidgetBuilder onboardingEmailSignupScreenPage();
ui::GoRouterWidgetBuilder onboardingOtpScreenPage();            // extra: the e-mail the code went to
ui::GoRouterWidgetBuilder onboardingSignInScreenPage();
ui::GoRouterWidgetBuilder onboardingSettingsScreenPage();
ui::GoRouterWidgetBuilder onboardingSlidesScreenPage();

// The camera screen's mode and error text, from the queries "onboarding" and "source".
struct OnboardingCameraOptions {
  bool onboarding = false;
  std::string errorText;  // set when the source is "timetable_scan_prompt"
  bool operator==(const OnboardingCameraOptions&) const = default;
};
OnboardingCameraOptions onboardingCameraOptions(const ui::GoRouterState& state);

}  // namespace plannora
