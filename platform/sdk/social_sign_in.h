#pragma once
// SocialSignIn: the Google and Apple sign-in SDKs. Each sign-in shows the provider's account
// sheet and answers the chosen account's identity token and names, or the reason there is none.
// Google also signs out (the next sign-in asks for an account again) and takes its client ids
// once per process.
//
// The stand-ins:
//  - HeadlessSocialSignIn answers from a script (tests): an account, a cancel or an error; with
//    nothing scripted the person cancels. It records the calls. Its identity tokens have the
//    form "standin:<provider>:<email>", which no backend takes as an identity.
//  - the host's PageSocialSignIn asks the person at the page to choose an account and signs
//    what was chosen with the key it shares with the stand-in backend.
//
// Lifetime: one per process, registered in the service locator at start-up.
// Threading: UI loop only.
//
//   SocialSignInResult r = co_await signIn.signIn(SocialProvider::google);
//   if (r) backendLogin(r->identityToken); else if (r.error().code == SocialSignInError::canceled) ...
#include <deque>
#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

enum class SocialProvider { google, apple };

// "google" / "apple".
const char* providerName(SocialProvider provider);

struct SocialAccount {
  std::string identityToken;  // may be empty when the provider gave none
  std::string email;
  std::optional<std::string> displayName;  // Google's display name
  std::optional<std::string> givenName;    // Apple's name parts
  std::optional<std::string> familyName;
  bool operator==(const SocialAccount&) const = default;
};

struct SocialSignInError {
  enum Code { canceled, failed };
  Code code = failed;
  std::string message;
  bool operator==(const SocialSignInError&) const = default;
};

using SocialSignInResult = std::expected<SocialAccount, SocialSignInError>;

// The stand-in identity token for an account chosen at a provider.
std::string standInIdentityToken(SocialProvider provider, const std::string& email);

class SocialSignIn {
 public:
  virtual ~SocialSignIn() = default;
  // Takes the Google client ids; later calls are ignored.
  virtual void initializeGoogle(std::string clientId, std::string serverClientId) = 0;
  virtual Task<void> signOutGoogle() = 0;
  virtual Task<SocialSignInResult> signIn(SocialProvider provider) = 0;
};

class HeadlessSocialSignIn final : public SocialSignIn {
 public:
  void initializeGoogle(std::string clientId, std::string serverClientId) override;
  Task<void> signOutGoogle() override;
  Task<SocialSignInResult> signIn(SocialProvider provider) override;

  // The next sign-in chooses this account (identity token "standin:<provider>:<email>").
  void willChoose(std::string email, std::optional<std::string> displayName = std::nullopt,
                  std::optional<std::string> givenName = std::nullopt,
                  std::optional<std::string> familyName = std::nullopt);
  void willAnswer(SocialSignInResult result) { scripted_.push_back(std::move(result)); }
  void willCancel();

  // "init <client id>", "signOut google", "signIn google" / "signIn apple", in call order.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  // An account chosen by e-mail; its token is made when the provider is known.
  struct Chosen {
    std::string email;
    std::optional<std::string> displayName, givenName, familyName;
  };
  std::deque<std::variant<SocialSignInResult, Chosen>> scripted_;
  std::vector<std::string> calls_;
  bool initialized_ = false;
};

}  // namespace plannora
