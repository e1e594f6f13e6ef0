#pragma once
// IAuthScreenRepository: the sign-in, sign-up and password-reset operations as Results, one per
// data-source operation of the same name (auth_screen_remote_data_source.h), handed on as the
// data source answers them (it reads every answer into a Result; see lib/network/api_answer.h).
//
// Lifetime: registered by the sign-in pages' scope. Threading: the UI loop.
//
//   Result<AuthResponseModel> r = co_await repository->login(params);
#include <memory>

#include "lib/features/auth/services/auth_screen_remote_data_source.h"

namespace plannora {

class IAuthScreenRepository {
 public:
  virtual ~IAuthScreenRepository() = default;
  virtual Task<Result<AuthResponseModel>> login(LoginParams params) = 0;
  virtual Task<Result<AuthResponseModel>> socialLogin(CustomSocialUser user) = 0;
  virtual Task<Result<RegisterResponseModel>> registerUser(RegisterParams params) = 0;
  virtual Task<Result<AuthResponseModel>> guestSignup(GuestSignupParams params) = 0;
  virtual Task<Result<AuthResponseModel>> guestSession(GuestSessionParams params) = 0;
  virtual Task<Result<ForgetPasswordResponseModel>> forgotPasswordSendResetLink(ForgotSendResetLinkParams params) = 0;
  virtual Task<Result<bool>> verifyOtp(VerifyOtpParams params) = 0;
  virtual Task<Result<ForgetPasswordResponseModel>> resetPassword(ResetPasswordParams params) = 0;
};

class AuthScreenRepositoryImpl final : public IAuthScreenRepository {
 public:
  explicit AuthScreenRepositoryImpl(std::shared_ptr<IAuthScreenRemoteDataSource> remote) : remote_(std::move(remote)) {}

  Task<Result<AuthResponseModel>> login(LoginParams params) override;
  Task<Result<AuthResponseModel>> socialLogin(CustomSocialUser user) override;
  Task<Result<RegisterResponseModel>> registerUser(RegisterParams params) override;
  Task<Result<AuthResponseModel>> guestSignup(GuestSignupParams params) override;
  Task<Result<AuthResponseModel>> guestSession(GuestSessionParams params) override;
  Task<Result<ForgetPasswordResponseModel>> forgotPasswordSendResetLink(ForgotSendResetLinkParams params) override;
  Task<Result<bool>> verifyOtp(VerifyOtpParams params) override;
  Task<Result<ForgetPasswordResponseModel>> resetPassword(ResetPasswordParams params) override;

 private:
  std::shared_ptr<IAuthScreenRemoteDataSource> remote_;
};

}  // namespace plannora
