// PageSocialSignIn: the Google and Apple account sheets as an in-page account chooser beside
// the phone. signIn() opens a "sign-in" prompt naming the provider; the person types the
// account's e-mail (and a name) and continues, or cancels. The host is the identity provider
// here: it signs what its chooser asserts with the key it shares with plannora-backend
// (platform/identity/identity_assertion.h), and that signed token is the account's identity
// token; without a key the account has no token, which the backend refuses. A cancel (or an
// answer without a usable e-mail) is the provider's "canceled".
//
// Answer of the page: {"email": "ada@example.com", "name": "Ada Lovelace"} or {"cancelled": true}.
// The name is Google's display name; for Apple its first word is the given name and the rest
// the family name.
//
// Lifetime: holds the prompts by reference; they outlive the App's run.
// Threading: loop only, like the interface it implements.
//
//   services.registerSingleton<SocialSignIn>(std::make_shared<PageSocialSignIn>(prompts, key));
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/page_prompts.h"
#include "platform/identity/identity_assertion.h"
#include "platform/sdk/social_sign_in.h"

namespace plannora::host {

class PageSocialSignIn final : public SocialSignIn {
 public:
  PageSocialSignIn(PagePrompts& prompts, std::optional<IdentityKey> key) : prompts_(prompts), key_(std::move(key)) {}

  void initializeGoogle(std::string clientId, std::string serverClientId) override;
  Task<void> signOutGoogle() override;
  Task<SocialSignInResult> signIn(SocialProvider provider) override;

 private:
  PagePrompts& prompts_;
  std::optional<IdentityKey> key_;
};

// The e-mail of a chooser answer when it is a plausible address (trimmed, lower-cased, one
// "@" with text on both sides and a dot after it, no blanks or colons, at most 254
// characters).
std::optional<std::string> chosenEmail(std::string_view typed);

}  // namespace plannora::host
