#pragma once
// The use cases of sign-in, sign-up and password reset: each call() hands its parameters to the
// repository operation of the same row and returns its Result unchanged.
//   LoginUseCase                 login                        LoginParams
//   SocialLoginUseCase           socialLogin                  CustomSocialUser
//   RegisterUseCase              registerUser                 RegisterParams
//   GuestSignupUseCase           guestSignup                  GuestSignupParams
//   AuthGuestSessionUseCase      guestSession                 GuestSessionParams
//   ForgotSendResetLinkUseCase   forgotPasswordSendResetLink  ForgotSendResetLinkParams
//   VerifyOtpUseCase             verifyOtp                    VerifyOtpParams
//   ResetPasswordUseCase         resetPassword                ResetPasswordParams
// The guest-session manager keeps its own GuestSessionUseCase (lib/app), which reads only the
// two guest tokens; AuthGuestSessionUseCase answers the whole AuthResponseModel.
//
// Lifetime: registered by the sign-in pages' scopes. Threading: the UI loop.
//
//   auto r = co_await sl().get<LoginUseCase>()->call(LoginParams{.email = e, .password = p});
#include <memory>

#include "lib/features/auth/services/auth_screen_repository.h"
#include "lib/model/core/use_case.h"

namespace plannora {

// A use case forwarding to one IAuthScreenRepository operation.
template <class R, class P, Task<Result<R>> (IAuthScreenRepository::*Operation)(P)>
class AuthRepositoryUseCase final : public IUseCase<R, P> {
 public:
  explicit AuthRepositoryUseCase(std::shared_ptr<IAuthScreenRepository> repository)
      : repository_(std::move(repository)) {}
  Task<Result<R>> call(P params) override {
    P copy = params;  // kept across the suspension
    co_return co_await ((*repository_).*Operation)(std::move(copy));
  }

 private:
  std::shared_ptr<IAuthScreenRepository> repository_;
};

using LoginUseCase = AuthRepositoryUseCase<AuthResponseModel, LoginParams, &IAuthScreenRepository::login>;
using SocialLoginUseCase =
    AuthRepositoryUseCase<AuthResponseModel, CustomSocialUser, &IAuthScreenRepository::socialLogin>;
using RegisterUseCase =
    AuthRepositoryUseCase<RegisterResponseModel, RegisterParams, &IAuthScreenRepository::registerUser>;
using GuestSignupUseCase =
    AuthRepositoryUseCase<AuthResponseModel, GuestSignupParams, &IAuthScreenRepository::guestSignup>;
using AuthGuestSessionUseCase =
    AuthRepositoryUseCase<AuthResponseModel, GuestSessionParams, &IAuthScreenRepository::guestSession>;
using ForgotSendResetLinkUseCase =
    AuthRepositoryUseCase<ForgetPasswordResponseModel, ForgotSendResetLinkParams,
                          &IAuthScreenRepository::forgotPasswordSendResetLink>;
using VerifyOtpUseCase = AuthRepositoryUseCase<bool, VerifyOtpParams, &IAuthScreenRepository::verifyOtp>;
using ResetPasswordUseCase =
    AuthRepositoryUseCase<ForgetPasswordResponseModel, ResetPasswordParams, &IAuthScreenRepository::resetPassword>;

}  // namespace plannora
