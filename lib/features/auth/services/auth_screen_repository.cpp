#include "lib/features/auth/services/auth_screen_repository.h"

#include "platform/core/cancel_token.h"

namespace plannora {

namespace {

// Awaits one data-source call; an error thrown on the way becomes ServerFailure with its text.
template <class T>
Task<Result<T>> guarded(Task<Result<T>> call) {
  try {
    co_return co_await std::move(call);
  } catch (const CancelledError&) {
    throw;  // the owner's end, not a failure of the call
  } catch (const std::exception& e) {
    co_return std::unexpected(ServerFailure(e.what()));
  }
}

}  // namespace

Task<Result<AuthResponseModel>> AuthScreenRepositoryImpl::login(LoginParams params) {
  return guarded(remote_->login(std::move(params)));
}
Task<Result<AuthResponseModel>> AuthScreenRepositoryImpl::socialLogin(CustomSocialUser user) {
  return guarded(remote_->socialLogin(std::move(user)));
}
Task<Result<RegisterResponseModel>> AuthScreenRepositoryImpl::registerUser(RegisterParams params) {
  return guarded(remote_->registerUser(std::move(params)));
}
Task<Result<AuthResponseModel>> AuthScreenRepositoryImpl::guestSignup(GuestSignupParams params) {
  return guarded(remote_->guestSignup(std::move(params)));
}
Task<Result<AuthResponseModel>> AuthScreenRepositoryImpl::guestSession(GuestSessionParams params) {
  return guarded(remote_->guestSession(std::move(params)));
}
Task<Result<ForgetPasswordResponseModel>> AuthScreenRepositoryImpl::forgotPasswordSendResetLink(
    ForgotSendResetLinkParams params) {
  return guarded(remote_->forgotPasswordSendResetLink(std::move(params)));
}
Task<Result<bool>> AuthScreenRepositoryImpl::verifyOtp(VerifyOtpParams params) {
  return guarded(remote_->verifyOtp(std::move(params)));
}
Task<Result<ForgetPasswordResponseModel>> AuthScreenRepositoryImpl::resetPassword(ResetPasswordParams params) {
  return guarded(remote_->resetPassword(std::move(params)));
}

}  // namespace plannora
