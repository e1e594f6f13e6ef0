/*
 * Turns the first onboarding taps into hook calls: record the choice, log it, open the next route.
 * Only setMeUp() waits for something, and busy_ guards it against overlapping runs.
 */
#include "lib/features/onboarding/onboarding_start_flow.h"

#include "lib/model/enums/enum_table.h"

namespace plannora {

void OnboardingStartFlow::chooseStudent() {
  hooks_.setUserType(UserTypes::student);
  hooks_.log("role_selected", {{"role", "student"}});
  hooks_.open("/onboarding-new-or-returning-screen");
}

void OnboardingStartFlow::chooseParent() {
  hooks_.setUserType(UserTypes::parent);
  hooks_.log("role_selected", {{"role", "parent"}});
  hooks_.open("/parent-portal-landing-screen");
}

void OnboardingStartFlow::chooseReturning() {
  hooks_.log("user_type_selected", {{"user_type", "returning"}});
  hooks_.open("/onboarding-sign-in-screen");
}

void OnboardingStartFlow::setBusy(bool busy) {
  busy_ = busy;
  // The one hook that may be left empty; the others are called unchecked, and an empty
  // std::function throws.
  if (hooks_.busyChanged) hooks_.busyChanged();
}

Task<void> OnboardingStartFlow::setMeUp() {
  if (busy_) co_return;
  hooks_.log("user_type_selected", {{"user_type", "new"}});
  // Set before the first suspension, so a second call made while the request is pending stops at
  // the check above and logs nothing.
  setBusy(true);
  const std::string role(wireString(hooks_.userType()));
  // The screen's task scope cancels this when the screen goes; past this point it is alive.
  Result<void> result = co_await hooks_.ensureGuestSession(role);
  setBusy(false);
  if (result) {
    hooks_.open("/onboarding-grades-intro-screen");
  } else if (result.error().kind() == FailureKind::resourceAlreadyExists) {
    hooks_.toast(kDeviceHasAccountMessage);
    hooks_.open("/onboarding-sign-in-screen");
  } else {
    hooks_.toast(result.error().message());
  }
}

}  // namespace plannora
