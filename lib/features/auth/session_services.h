#pragma once
// SessionServices: what a sign-in hands the new session to — the stored user record, the two
// tokens, the guest session it replaces, the device time zone and the product analytics — as
// the sign-in state holders share them. Each path calls them in its own order (the e-mail
// login stores the access token first, a Google or Apple sign-in the refresh token first).
//
// A step that fails to store the user or a token ends the sign-in with that failure: a session
// whose token was not kept would look signed in and fail on its first request.
//
// Lifetime: plain value of shared handles, copied into each state holder.
// Threading: UI loop only.
//
//   SessionServices s{.setUserInfo = sl().get<SetUserInfoUseCase>(), ...};
//   CO_TRY(co_await s.storeUser(user));
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/managers/analytics_service.h"
#include "lib/managers/gleap_survey_eligibility_manager.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/user_model.h"
#include "lib/shell/guest_session_manager.h"

namespace plannora {

struct SessionServices {
  std::shared_ptr<IUseCase<bool, UserModel>> setUserInfo;
  std::shared_ptr<IUseCase<bool, std::string>> saveAccessToken;
  std::shared_ptr<IUseCase<bool, std::string>> saveRefreshToken;
  std::shared_ptr<IUseCase<void, NoParams>> setTimezone;
  std::shared_ptr<IGuestSessionManager> guestSessions;
  std::shared_ptr<IAnalyticsService> analytics;  // none: nothing is reported
  // The feedback tool's login event and survey timing; none: nothing is reported.
  std::shared_ptr<GleapSurveyEligibilityManager> survey;

  Task<Result<void>> storeUser(UserModel user) const;
  Task<Result<void>> storeAccessToken(std::string token) const;
  Task<Result<void>> storeRefreshToken(std::string token) const;
  // The guest session id to send with a sign-in (none without a guest session).
  Task<std::optional<std::string>> guestSessionId() const;
  Task<void> discardGuestSession() const;
  // Sends the device time zone; a failure is only logged (the next sign-in sends it again).
  Task<void> sendTimeZone() const;
  // Identifies the user to analytics, then starts the feedback tool's login timing.
  Task<void> identify(std::string userId) const;
  void logEvent(const std::string& name, const boost::json::object& parameters = {}) const;
};

}  // namespace plannora
