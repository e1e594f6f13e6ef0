/*
 * Carries out the single steps of setting up a session, leaving their order to the caller. The
 * three store steps return a failure that the caller must check before going on, while the other
 * steps return none and skip a service that is not set. No step undoes an earlier one.
 */
#include "lib/features/auth/session_services.h"

#include "platform/core/log.h"

namespace plannora {

namespace {

// A store that answered false did not keep the value.
Result<void> stored(const Result<bool>& answer, const char* what) {
  // An error passes through unchanged, false becomes a CacheFailure, and true gives an empty
  // success.
  if (!answer) return std::unexpected(answer.error());
  if (!*answer) return std::unexpected(Failure(CacheFailure(std::string("Could not save the ") + what)));
  return {};
}

}  // namespace

// setUserInfo is called without a null check, as are the two token savers below, so these three
// must be set.
Task<Result<void>> SessionServices::storeUser(UserModel user) const {
  auto request = setUserInfo->call(user);
  co_return stored(co_await std::move(request), "account");
}

Task<Result<void>> SessionServices::storeAccessToken(std::string token) const {
  auto request = saveAccessToken->call(token);
  co_return stored(co_await std::move(request), "session");
}

Task<Result<void>> SessionServices::storeRefreshToken(std::string token) const {
  auto request = saveRefreshToken->call(token);
  co_return stored(co_await std::move(request), "session");
}

Task<std::optional<std::string>> SessionServices::guestSessionId() const {
  if (!guestSessions) co_return std::nullopt;
  co_return co_await guestSessions->getGuestSessionId();
}

Task<void> SessionServices::discardGuestSession() const {
  if (guestSessions) co_await guestSessions->discardGuestSession();
}

Task<void> SessionServices::sendTimeZone() const {
  if (!setTimezone) co_return;
  const NoParams none;
  auto request = setTimezone->call(none);
  const auto answer = co_await std::move(request);
  // The failure ends here, so a sign-in goes on without the time zone.
  if (!answer) log::debug("time zone not sent after sign-in: {}", answer.error().message());
}

Task<void> SessionServices::identify(std::string userId) const {
  // The two services are independent: without analytics the survey still starts.
  if (analytics) co_await analytics->setUser(std::move(userId));
  if (survey) co_await survey->onLoginSuccess();
}

void SessionServices::logEvent(const std::string& name, const boost::json::object& parameters) const {
  if (analytics) analytics->logAppEvent(name, parameters);
}

}  // namespace plannora
