/*
 * Runs a provider sign-in through the SDK and maps its account or error to the app's own types.
 * Both sign-ins first end the previous Google session, then await the SDK and build the user.
 */
#include "lib/features/auth/services/social_auth_service.h"

#include "platform/core/log.h"

namespace plannora {

namespace {

// Keeps a sign-in the user cancelled apart from a real error; only the latter carries the SDK's
// message.
Failure fromSdkError(const SocialSignInError& error) {
  if (error.code == SocialSignInError::canceled) return FirebaseAuthCancelledByUser();
  return FirebaseAuthError(error.message);
}

}  // namespace

Task<void> SocialAuthServiceImpl::logout() {
  // The SDK is given its client ids before the sign-out call that follows.
  sdk_->initializeGoogle(ids_.clientId, ids_.webClientId);
  co_await sdk_->signOutGoogle();
}

Task<Result<CustomSocialUser>> SocialAuthServiceImpl::googleSignIn() {
  co_await logout();
  SocialSignInResult account = co_await sdk_->signIn(SocialProvider::google);
  if (!account) {
    log::debug("[GOOGLE SIGN-IN FAILED] {}", account.error().message);
    co_return std::unexpected(fromSdkError(account.error()));
  }
  // The role stays empty here; copyWith can fill it in before the request is sent.
  co_return CustomSocialUser{.accessToken = account->identityToken,
                             .provider = "google",
                             .displayName = account->displayName,
                             .role = ""};
}

Task<Result<CustomSocialUser>> SocialAuthServiceImpl::appleSignIn() {
  co_await logout();
  SocialSignInResult account = co_await sdk_->signIn(SocialProvider::apple);
  if (!account) {
    log::debug("[APPLE SIGN-IN FAILED] {}", account.error().message);
    co_return std::unexpected(fromSdkError(account.error()));
  }
  // "Ada" and "L" give "Ada L", "Ada" alone gives "Ada", and a family name without a given name
  // leaves this unset.
  std::optional<std::string> displayName;
  if (account->givenName && !account->givenName->empty()) {
    displayName = *account->givenName;
    if (account->familyName && !account->familyName->empty()) *displayName += " " + *account->familyName;
  }
  co_return CustomSocialUser{.accessToken = account->identityToken,
                             .provider = "apple",
                             .displayName = displayName,
                             .role = ""};
}

}  // namespace plannora
