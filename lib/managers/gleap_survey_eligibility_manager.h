#pragma once
// GleapSurveyEligibilityManager: a signed-in user becomes eligible for the feedback tool's
// in-app messages and surveys two minutes after login (in this run or, by the stored login
// time "gleap_login_timestamp", across runs). Eligibility switches the tool's in-app
// notifications on and tracks "Survey eligible"; logout switches them off again.
//
// The pending two-minute timer belongs to the signed-in session: onLogout() cancels it, so it
// never fires for whoever signs in next (a fresh login starts its own).
//
// Lifetime: an app-wide singleton; the timer and the task scope (last members) end with it.
// Threading: the loop.
//
// Example:
//   eligibility->onLoginSuccess();
#include <memory>

#include "lib/managers/gleap_sdk_manager.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/core/task_scope.h"
#include "platform/core/timer.h"

namespace plannora {

class GleapSurveyEligibilityManager {
 public:
  static constexpr std::chrono::seconds kSurveyDelay{120};

  GleapSurveyEligibilityManager(std::shared_ptr<IGleapSdkManager> manager,
                                std::shared_ptr<ISharedPreferenceService> preferences)
      : manager_(std::move(manager)), preferences_(std::move(preferences)) {}

  Task<void> onLoginSuccess();
  Task<void> reconcileOnAppStart(bool signedIn);
  Task<void> onLogout();
  bool pending() const { return timer_.isActive(); }

 private:
  void markEligibleAfter(Duration wait);
  Task<void> markEligible();

  std::shared_ptr<IGleapSdkManager> manager_;
  std::shared_ptr<ISharedPreferenceService> preferences_;
  Timer timer_;
  TaskScope scope_;
};

}  // namespace plannora
