#pragma once
// ISocialAuth / SocialAuthServiceImpl: Google and Apple sign-in, giving the provider's identity
// token as a CustomSocialUser (role "" until the caller sets it).
//  - googleSignIn: signs out of Google first (so the person chooses an account every time),
//    then runs the provider's sheet; the display name is the account's.
//  - appleSignIn: signs out of Google the same way, then asks Apple for a credential; the
//    display name is the given name, followed by a blank and the family name when that is not
//    empty, and absent without a given name.
//  - a cancel becomes FirebaseAuthCancelledByUser (empty message); any other error
//    FirebaseAuthError "Oops! Something went wrong. <error>", after a debug line.
//  - logout: initialises Google sign-in with the flavour's client ids (once per process) and
//    signs out.
//
// Lifetime: registered lazily by the sign-in pages' scope. Threading: the UI loop.
//
//   Result<CustomSocialUser> user = co_await social->googleSignIn();
#include <memory>
#include <string>

#include "lib/features/auth/services/auth_params.h"
#include "lib/model/core/failure.h"
#include "platform/sdk/social_sign_in.h"

namespace plannora {

class ISocialAuth {
 public:
  virtual ~ISocialAuth() = default;
  virtual Task<Result<CustomSocialUser>> googleSignIn() = 0;
  virtual Task<Result<CustomSocialUser>> appleSignIn() = 0;
  virtual Task<void> logout() = 0;
};

struct GoogleClientIds {
  std::string clientId;
  std::string webClientId;
};

class SocialAuthServiceImpl final : public ISocialAuth {
 public:
  SocialAuthServiceImpl(std::shared_ptr<SocialSignIn> sdk, GoogleClientIds ids)
      : sdk_(std::move(sdk)), ids_(std::move(ids)) {}

  Task<Result<CustomSocialUser>> googleSignIn() override;
  Task<Result<CustomSocialUser>> appleSignIn() override;
  Task<void> logout() override;

 private:
  std::shared_ptr<SocialSignIn> sdk_;
  GoogleClientIds ids_;
};

}  // namespace plannora
