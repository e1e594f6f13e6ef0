/*
 * Makes the builders that the route table calls for the wizard's pages, each wrapping its page in
 * a GoRouteWrapper under the route's name. `scoped` adds the wizard's dependencies and the page
 * key, while `plain` passes the name alone. What one page hands to the next arrives in the route's
 * extra, which is cast to the one type the page expects; a missing or different extra gives a
 * default instead of an error.
 */
#include "lib/features/onboarding/welcome/welcome_routes.h"

#include <any>

#include "lib/features/onboarding/welcome/onboarding_chat_assistant_screen.h"
#include "lib/features/onboarding/welcome/onboarding_class_screens.h"
#include "lib/features/onboarding/welcome/onboarding_schedule_setup_screen.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_dependencies.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_loading_screen.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_screen.h"
#include "lib/shell/go_route_wrapper.h"

namespace plannora {

namespace {

// The pointer form of any_cast returns null on a type mismatch where the reference form would
// throw. Only an extra holding exactly OnboardingClassItems counts; otherwise the page starts from
// an empty list.
OnboardingClassItems itemsOf(const ui::GoRouterState& state) {
  const auto* items = std::any_cast<OnboardingClassItems>(&state.extra);
  return items ? *items : OnboardingClassItems{};
}

// `make` turns the route state into the page. The builder keeps `name` as a bare pointer, so it
// must outlive the route table; string literals do.
template <class Make>
ui::GoRouterWidgetBuilder scoped(const char* name, Make make) {
  return [name, make](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    // The dependencies object is created inside the lambda, so each run of the builder makes a new
    // one and none exists before the route is built.
    return GoRouteWrapper{.routeName = name,
                          .dependencies = std::make_shared<WelcomeOnboardingScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = make(state)};
  };
}

template <class Make>
ui::GoRouterWidgetBuilder plain(const char* name, Make make) {
  return [name, make](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = name, .child = make(state)};
  };
}

}  // namespace

ui::GoRouterWidgetBuilder welcomeOnboardingScreenPage() {
  return scoped("/app-onboarding-screen", [](const ui::GoRouterState&) { return ui::Widget(WelcomeOnboardingScreen{}); });
}

ui::GoRouterWidgetBuilder welcomeOnboardingLoadingScreenPage() {
  return plain("/welcome-onboarding-loading-screen",
               [](const ui::GoRouterState&) { return ui::Widget(WelcomeOnboardingLoadingAndSuccessScreen{}); });
}

ui::GoRouterWidgetBuilder onboardingScheduleSetupScreenPage() {
  return scoped("/onboarding-schedule-setup", [](const ui::GoRouterState& s) {
    // Without a usable extra the set-up takes the manual path.
    const auto* next = std::any_cast<OnboardingScheduleSetupNext>(&s.extra);
    return ui::Widget(OnboardingScheduleSetupScreen{.next = next ? *next : OnboardingScheduleSetupNext::manual});
  });
}

ui::GoRouterWidgetBuilder onboardingManualEntryScreenPage() {
  return scoped("/onboarding-manual-entry",
                [](const ui::GoRouterState& s) { return ui::Widget(OnboardingManualEntryScreen{.items = itemsOf(s)}); });
}

ui::GoRouterWidgetBuilder onboardingClassAddedScreenPage() {
  return plain("/onboarding-class-added",
               [](const ui::GoRouterState& s) { return ui::Widget(OnboardingClassAddedScreen{.items = itemsOf(s)}); });
}

ui::GoRouterWidgetBuilder onboardingReviewClassesScreenPage() {
  return plain("/onboarding-review-classes", [](const ui::GoRouterState& s) {
    // Not itemsOf, because this page tells "no list given" from "an empty list": nullopt makes the
    // screen show its sample classes.
    const auto* items = std::any_cast<OnboardingClassItems>(&s.extra);
    return ui::Widget(OnboardingReviewClassesScreen{.items = items ? std::optional(*items) : std::nullopt});
  });
}

ui::GoRouterWidgetBuilder onboardingChatAssistantScreenPage() {
  return scoped("/onboarding-chat-assistant",
                [](const ui::GoRouterState&) { return ui::Widget(OnboardingChatAssistantScreen{}); });
}

}  // namespace plannora
