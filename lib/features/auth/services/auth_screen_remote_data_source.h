#pragma once
// IAuthScreenRemoteDataSource: the sign-in, sign-up and password-reset requests, one operation
// per request:
//   login                        POST "/auth/login"                   LoginParams        -> AuthResponseModel
//   socialLogin                  POST "/auth/login"                   CustomSocialUser   -> AuthResponseModel
//   register                     POST "/auth/signup"                  RegisterParams     -> RegisterResponseModel
//   guestSignup                  POST "/guest/signup"                 GuestSignupParams  -> AuthResponseModel
//   guestSession                 POST "/guest/session"                GuestSessionParams -> AuthResponseModel
//   forgotPasswordSendResetLink  GET  "/auth/forget-password-link"    ?email=            -> ForgetPasswordResponseModel
//   verifyOtp                    POST "/auth/verify-otp/reset-password" {"otp","email"}  -> true
//   resetPassword                POST "/auth/forget-password"         ResetPasswordParams -> ForgetPasswordResponseModel
// A request failure comes back as the wrapper's Failure (a 409 is ResourceAlreadyExists); an
// answer without a body fails with ServerFailure "Something went wrong"; a body that does not
// read as the record fails with ServerFailure carrying the reader's message.
//
// Lifetime: registered by the sign-in pages' scope over the app's IDioWrapper.
// Threading: the UI loop.
//
//   auto r = co_await source->login(LoginParams{.email = e, .password = p});
#include <memory>

#include "lib/features/auth/services/auth_params.h"
#include "lib/features/auth/services/auth_responses.h"
#include "lib/model/records/auth_response_model.h"
#include "lib/network/dio_wrapper.h"
#include "lib/shell/guest_session_use_case.h"

namespace plannora {

class IAuthScreenRemoteDataSource {
 public:
  virtual ~IAuthScreenRemoteDataSource() = default;
  virtual Task<Result<AuthResponseModel>> login(LoginParams params) = 0;
  virtual Task<Result<AuthResponseModel>> socialLogin(CustomSocialUser user) = 0;
  virtual Task<Result<RegisterResponseModel>> registerUser(RegisterParams params) = 0;
  virtual Task<Result<AuthResponseModel>> guestSignup(GuestSignupParams params) = 0;
  virtual Task<Result<AuthResponseModel>> guestSession(GuestSessionParams params) = 0;
  virtual Task<Result<ForgetPasswordResponseModel>> forgotPasswordSendResetLink(ForgotSendResetLinkParams params) = 0;
  virtual Task<Result<bool>> verifyOtp(VerifyOtpParams params) = 0;
  virtual Task<Result<ForgetPasswordResponseModel>> resetPassword(ResetPasswordParams params) = 0;
};

class AuthScreenRemoteDataSourceImpl final : public IAuthScreenRemoteDataSource {
 public:
  explicit AuthScreenRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}

  Task<Result<AuthResponseModel>> login(LoginParams params) override;
  Task<Result<AuthResponseModel>> socialLogin(CustomSocialUser user) override;
  Task<Result<RegisterResponseModel>> registerUser(RegisterParams params) override;
  Task<Result<AuthResponseModel>> guestSignup(GuestSignupParams params) override;
  Task<Result<AuthResponseModel>> guestSession(GuestSessionParams params) override;
  Task<Result<ForgetPasswordResponseModel>> forgotPasswordSendResetLink(ForgotSendResetLinkParams params) override;
  Task<Result<bool>> verifyOtp(VerifyOtpParams params) override;
  Task<Result<ForgetPasswordResponseModel>> resetPassword(ResetPasswordParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

}  // namespace plannora
