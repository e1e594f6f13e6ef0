/*
 * Login and app start both end in markEligible(), reached either at once or through a one-shot
 * timer. Login stores its time, from which a later start works out how much of the delay is left.
 * Logout cancels the timer before it awaits anything and then clears the stored time.
 */
#include "lib/managers/gleap_survey_eligibility_manager.h"

#include "platform/core/date_time.h"
#include "platform/core/log.h"

namespace plannora {

Task<void> GleapSurveyEligibilityManager::onLoginSuccess() {
  try {
    co_await manager_->trackLoginEvent();
    preferences_->setGleapLoginTimestamp(DateTime::now());
    markEligibleAfter(kSurveyDelay);
  } catch (const std::exception& e) {
    log::debug("survey eligibility at login: {}", e.what());
  }
}

Task<void> GleapSurveyEligibilityManager::reconcileOnAppStart(bool signedIn) {
  if (!signedIn) co_return;
  try {
    const std::optional<DateTime> loggedIn = preferences_->getGleapLoginTimestamp();
    // Without a stored time the gap counts as endless, so the user becomes eligible at once. With
    // 50 s gone, the timer gets the remaining 70 s.
    const Duration since = loggedIn ? DateTime::now().difference(*loggedIn) : Duration::max();
    if (since >= kSurveyDelay) {
      co_await markEligible();
    } else {
      markEligibleAfter(kSurveyDelay - since);
    }
  } catch (const std::exception& e) {
    log::debug("survey eligibility at start: {}", e.what());
  }
}

Task<void> GleapSurveyEligibilityManager::onLogout() {
  timer_.cancel();
  co_await manager_->disableInAppNotifications();
  preferences_->clearGleapLoginTimestamp();
}

void GleapSurveyEligibilityManager::markEligibleAfter(Duration wait) {
  // The timer and the task it starts belong to this manager and end with it.
  timer_ = Timer::once(wait, [this] { scope_.launch("survey eligible", markEligible()); });
}

Task<void> GleapSurveyEligibilityManager::markEligible() {
  try {
    co_await manager_->enableInAppNotifications();
    co_await manager_->trackSurveyEligibleEvent();
  } catch (const std::exception& e) {
    log::debug("survey eligibility: {}", e.what());
  }
}

}  // namespace plannora
