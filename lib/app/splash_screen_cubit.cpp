/*
 * Runs the launch decision as one coroutine whose awaited steps narrow down the destination,
 * ending in a single emit. Analytics start-up and ads activation run beside it and are not waited
 * for. The stored user's role is looked up only for a signed-in user without a guest id.
 */
#include "lib/app/splash_screen_cubit.h"

#include "lib/services/session_logger.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace plannora {

// Each call starts a new run of decide(); the splash view calls it once, after its first frame.
void SplashScreenCubit::init() { launch("splash decision", decide()); }

Task<void> SplashScreenCubit::decide() {
  auto analytics = deps_.analytics;
  // Started on the loop without the cubit's scope: the analytics service is app-wide and the
  // calls hold nothing of the cubit.
  const Executor loop = clock().executor();
  spawn(loop, analytics->init(), "analytics init");
  std::optional<std::string> noUser;
  spawn(loop, analytics->setUser(noUser), "analytics user");

  // Only the consent flow is inside the try: a missing navigator or a failed flow is logged and
  // the launch still gets a decision.
  try {
    ui::BuildContext* root = deps_.rootContext ? deps_.rootContext() : nullptr;
    if (!root) throw std::runtime_error("no root navigator");
    Task<void> flow = deps_.consent->runConsentFlow(*root);
    co_await std::move(flow);
    log::debug("Consent flow completed successfully");
  } catch (const std::exception& e) {
    log::debug("Error in consent flow: {}", e.what());
  }

  co_await analytics->syncAcquisitionAttribution();
  const bool mayCollect = co_await deps_.consent->canCollectAnalytics();
  // Not awaited, so a slow ads channel cannot delay the landing.
  if (mayCollect && deps_.metaAdsActivate) spawn(loop, deps_.metaAdsActivate->activate(), "meta ads activate");

  NoParams none;
  Result<bool> signedIn = co_await deps_.userLoggedIn->call(none);
  // An error means the answer is unknown, which is not the same as false: false leads to
  // onboarding.
  if (!signedIn) {
    SessionLogger::kept("splash: keychain unreadable, waiting for unlock");
    co_await deps_.preferences->waitForProtectedDataAvailable();
    signedIn = co_await deps_.userLoggedIn->call(none);
  }
  if (!signedIn) {
    SessionLogger::cleared("splash: keychain unreadable after unlock (" + signedIn.error().message() + ")");
    emit({SplashScreenState::Kind::login});
    co_return;
  }
  if (!*signedIn) {
    emit({SplashScreenState::Kind::onboarding});
    co_return;
  }
  std::optional<std::string> guestId = co_await deps_.preferences->getGuestSessionId();
  if (guestId && !guestId->empty()) {
    emit({SplashScreenState::Kind::onboarding});
    co_return;
  }
  SplashScreenState::Kind kind = co_await roleOfStoredUser();
  // Sign-in needs no settings, so that landing is not held up by the load.
  if (kind != SplashScreenState::Kind::login && deps_.loadUserSettings) co_await deps_.loadUserSettings();
  emit({kind});
}

Task<SplashScreenState::Kind> SplashScreenCubit::roleOfStoredUser() {
  NoParams none;
  Result<UserModel> user = co_await deps_.getLocalUserInfo->call(none);
  if (!user) {
    log::debug("User not found...");
    // Starting as a failure sends a missing profile source down the same path as a failed request.
    Result<ProfileResponseModel> profile = std::unexpected(CacheFailure("no profile source"));
    if (deps_.profileInfo) profile = co_await deps_.profileInfo->call(none);
    if (!profile) {
      SessionLogger::kept("splash: stored user unreadable and profile unavailable (" + profile.error().message() + ")");
      co_return SplashScreenState::Kind::login;
    }
    UserModel fetched = profile->data.userInfo;
    if (deps_.setUserInfo) {
      Result<bool> stored = co_await deps_.setUserInfo->call(fetched);
      (void)stored;  // the decision stands even when the copy cannot be kept
    }
    user = fetched;
  }
  log::debug("user: {} ({})", user->id, wireString(user->userType));
  // Any role other than parent lands on the student home.
  co_return user->userType == UserTypes::parent ? SplashScreenState::Kind::parentLoggedIn : SplashScreenState::Kind::loggedIn;
}

}  // namespace plannora
