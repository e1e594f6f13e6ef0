/*
 * Plays back scripted sign-in answers and logs the provider calls in order. Test code queues
 * outcomes, and signIn takes one from the front per call, so answers come out in the order they
 * were queued. A queued account stays a Chosen until then, because its token holds the provider's
 * name and signIn learns that from its argument.
 */
#include "platform/sdk/social_sign_in.h"

namespace plannora {

const char* providerName(SocialProvider provider) { return provider == SocialProvider::google ? "google" : "apple"; }

std::string standInIdentityToken(SocialProvider provider, const std::string& email) {
  return std::string("standin:") + providerName(provider) + ":" + email;
}

void HeadlessSocialSignIn::initializeGoogle(std::string clientId, std::string) {
  if (initialized_) return;
  initialized_ = true;
  calls_.push_back("init " + clientId);
}

Task<void> HeadlessSocialSignIn::signOutGoogle() {
  calls_.push_back("signOut google");
  co_return;
}

void HeadlessSocialSignIn::willChoose(std::string email, std::optional<std::string> displayName,
                                      std::optional<std::string> givenName, std::optional<std::string> familyName) {
  scripted_.push_back(Chosen{std::move(email), std::move(displayName), std::move(givenName), std::move(familyName)});
}

void HeadlessSocialSignIn::willCancel() {
  scripted_.push_back(std::unexpected(SocialSignInError{SocialSignInError::canceled, "canceled"}));
}

Task<SocialSignInResult> HeadlessSocialSignIn::signIn(SocialProvider provider) {
  calls_.push_back(std::string("signIn ") + providerName(provider));
  // Tested before front(), which is undefined on an empty deque.
  if (scripted_.empty()) co_return std::unexpected(SocialSignInError{SocialSignInError::canceled, "canceled"});
  // Moved out first, since pop_front destroys the element that front() refers to.
  auto next = std::move(scripted_.front());
  scripted_.pop_front();
  // A ready-made result goes back as queued, whichever provider was asked for.
  if (auto* result = std::get_if<SocialSignInResult>(&next)) co_return std::move(*result);
  auto& chosen = std::get<Chosen>(next);
  co_return SocialAccount{.identityToken = standInIdentityToken(provider, chosen.email),
                          .email = chosen.email,
                          .displayName = chosen.displayName,
                          .givenName = chosen.givenName,
                          .familyName = chosen.familyName};
}

}  // namespace plannora
