#pragma once
// GetStartedScreenCubit: the Google and Apple sign-in, shared by the get-started, login and
// sign-up screens.
//
//   googleSignIn(type) / appleSignIn(type)
//     ignored while a social sign-in runs; otherwise socialLogin, then the provider's account
//     sheet. A cancel or a provider failure -> setAppVersion (nothing is shown). With an
//     account: its role becomes the type's wire value and the sign-in goes on:
//   the account step: POST "/auth/login" with the identity token, provider, role and guest
//     session id. Refused -> failure with the message. Accepted: the user stored, the refresh
//     token, then the access token, the guest session discarded; for a new account (login_flow
//     false) the first and last name from the provider's display name go to the profile and
//     the registration goes to the attribution channel (not waited for); the time zone sent,
//     the user identified to analytics; a new parent account logs
//     "parent_social_signup_success"; then loggedIn / parentLoggedIn with the provider and
//     whether the account was created today.
//   getAppVersion() -> setAppVersion with the app's version text.
//
// Lifetime: registered by the sign-in scope; an answer after close() changes nothing.
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>

#include "lib/features/auth/services/auth_params.h"
#include "lib/features/auth/session_services.h"
#include "lib/model/enums/user_types.h"
#include "lib/model/records/auth_response_model.h"
#include "lib/services/global_params.h"
#include "platform/core/cubit.h"
#include "platform/core/date_time.h"

namespace plannora {

enum class GetStartedScreenStateKind { initial, setAppVersion, socialLogin, failure, loggedIn, parentLoggedIn };

// GetStartedScreenInitial, SetAppVersionState, SocialLoginState, FailureState, LoggedInState and
// ParentLoggedInState as one value: the kind and the fields that kind carries.
struct GetStartedScreenState {
  GetStartedScreenStateKind kind = GetStartedScreenStateKind::initial;
  std::string appVersion;
  std::string message;   // failure
  std::string provider;  // loggedIn, parentLoggedIn
  bool createdToday = false;
  bool operator==(const GetStartedScreenState&) const = default;
};

class GetStartedScreenCubit final : public Cubit<GetStartedScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<CustomSocialUser, NoParams>> signInWithGoogle;
    std::shared_ptr<IUseCase<CustomSocialUser, NoParams>> signInWithApple;
    std::shared_ptr<IUseCase<AuthResponseModel, CustomSocialUser>> socialLogin;
    std::shared_ptr<IUseCase<UserModel, ProfileUpdateParams>> updateProfile;
    SessionServices session;
    // The attribution channel's registration report (method, user type); none: not reported.
    std::function<Task<void>(std::string method, std::string userType)> logCompleteRegistration;
    std::function<Task<std::string>()> appVersion;
    std::function<DateTime()> now = [] { return DateTime::now(); };
  };
  explicit GetStartedScreenCubit(Deps deps) : Cubit(GetStartedScreenState{}), deps_(std::move(deps)) {}

  void googleSignIn(UserTypes userType);
  void appleSignIn(UserTypes userType);
  void getAppVersion();

 private:
  void providerSignIn(bool google, UserTypes userType);
  Task<void> signIn(bool google, UserTypes userType);
  Task<void> socialLogin(CustomSocialUser user);
  void emitKind(GetStartedScreenStateKind kind);
  Deps deps_;
};

// Whether an ISO 8601 creation time, read in local time, falls on the local day of `now`;
// false when it does not read as a time.
bool isCreatedToday(const std::string& createdAt, const DateTime& now);

}  // namespace plannora
