/*
 * Hands each operation to the data source. These are plain functions, not coroutines: each returns
 * the data source's own task, so no second coroutine frame is involved and failures need no
 * handling here.
 */
#include "lib/features/auth/services/auth_screen_repository.h"

namespace plannora {

// The parameter dies when this function returns, possibly before the task has finished. Moving it
// into the data source's by-value parameter gives that coroutine its own copy to work from.
Task<Result<AuthResponseModel>> AuthScreenRepositoryImpl::login(LoginParams params) {
  return remote_->login(std::move(params));
}
Task<Result<AuthResponseModel>> AuthScreenRepositoryImpl::socialLogin(CustomSocialUser user) {
  return remote_->socialLogin(std::move(user));
}
Task<Result<RegisterResponseModel>> AuthScreenRepositoryImpl::registerUser(RegisterParams params) {
  return remote_->registerUser(std::move(params));
}
Task<Result<AuthResponseModel>> AuthScreenRepositoryImpl::guestSignup(GuestSignupParams params) {
  return remote_->guestSignup(std::move(params));
}
Task<Result<AuthResponseModel>> AuthScreenRepositoryImpl::guestSession(GuestSessionParams params) {
  return remote_->guestSession(std::move(params));
}
Task<Result<ForgetPasswordResponseModel>> AuthScreenRepositoryImpl::forgotPasswordSendResetLink(
    ForgotSendResetLinkParams params) {
  return remote_->forgotPasswordSendResetLink(std::move(params));
}
Task<Result<bool>> AuthScreenRepositoryImpl::verifyOtp(VerifyOtpParams params) {
  return remote_->verifyOtp(std::move(params));
}
Task<Result<ForgetPasswordResponseModel>> AuthScreenRepositoryImpl::resetPassword(ResetPasswordParams params) {
  return remote_->resetPassword(std::move(params));
}

}  // namespace plannora
