#pragma once
// The route builders of the welcome wizard's pages. The wizard, the schedule set-up, the class
// form and the chat carry WelcomeOnboardingScreenDependencies (the wizard's registers the
// objects, the others find them); the class lists travel as the route's extra.
//
//   GoRoute{.path = "/app-onboarding-screen", .name = "/app-onboarding-screen",
//           .builder = welcomeOnboardingScreenPage()}
//
// Threading: UI loop only.
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder welcomeOnboardingScreenPage();
ui::GoRouterWidgetBuilder welcomeOnboardingLoadingScreenPage();
ui::GoRouterWidgetBuilder onboardingScheduleSetupScreenPage();   // extra: OnboardingScheduleSetupNext
ui::GoRouterWidgetBuilder onboardingManualEntryScreenPage();     // extra: the classes so far
ui::GoRouterWidgetBuilder onboardingClassAddedScreenPage();      // extra: the classes so far
ui::GoRouterWidgetBuilder onboardingReviewClassesScreenPage();   // extra: the classes (optional)
ui::GoRouterWidgetBuilder onboardingChatAssistantScreenPage();

}  // namespace plannora
