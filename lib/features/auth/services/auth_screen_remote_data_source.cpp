/*
 * Turns a typed parameter record into one HTTP call and the answer into a typed Result. Each
 * operation builds its payload, moves it into the wrapper and awaits the response once; the
 * template argument of readAnswer then picks the record the body is read as. The shared wrapper is
 * the only state, so the operations here do not depend on one another's order.
 */
#include "lib/features/auth/services/auth_screen_remote_data_source.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"

namespace plannora {

Task<Result<AuthResponseModel>> AuthScreenRemoteDataSourceImpl::login(LoginParams params) {
  // The object is turned into a JSON value first, because onPost takes an optional value as its
  // body.
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::login(), std::move(body));
  co_return readAnswer<AuthResponseModel>(response);
}

Task<Result<AuthResponseModel>> AuthScreenRemoteDataSourceImpl::socialLogin(CustomSocialUser user) {
  std::optional<boost::json::value> body = boost::json::value(user.toJson());
  // Shares its path with login; only the body differs, with an accessToken in place of the e-mail
  // and password.
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::login(), std::move(body));
  co_return readAnswer<AuthResponseModel>(response);
}

Task<Result<RegisterResponseModel>> AuthScreenRemoteDataSourceImpl::registerUser(RegisterParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::registerUser(), std::move(body));
  co_return readAnswer<RegisterResponseModel>(response);
}

Task<Result<AuthResponseModel>> AuthScreenRemoteDataSourceImpl::guestSignup(GuestSignupParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::guestSignup(), std::move(body));
  // RegisterParams is an alias of GuestSignupParams, so the compiler accepts either record in both
  // sign-ups; path and answer type are what separate them.
  co_return readAnswer<AuthResponseModel>(response);
}

Task<Result<AuthResponseModel>> AuthScreenRemoteDataSourceImpl::guestSession(GuestSessionParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::guestSession(), std::move(body));
  co_return readAnswer<AuthResponseModel>(response);
}

Task<Result<ForgetPasswordResponseModel>> AuthScreenRemoteDataSourceImpl::forgotPasswordSendResetLink(
    ForgotSendResetLinkParams params) {
  // A query key holds a list of values, so the single address is a list of one.
  QueryParameters query{{.key = "email", .values = {params.email}}};
  Result<ApiResponse> response = co_await wrapper_->onGet(APIPaths::forgotPasswordSendResetLink(), std::move(query));
  co_return readAnswer<ForgetPasswordResponseModel>(response);
}

Task<Result<bool>> AuthScreenRemoteDataSourceImpl::verifyOtp(VerifyOtpParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::resetPasswordVerifyOtp(), std::move(body));
  // No record is read here: a body of {} already counts as a passed check, while an answer without
  // a body is a failure.
  co_return answered(response);
}

Task<Result<ForgetPasswordResponseModel>> AuthScreenRemoteDataSourceImpl::resetPassword(ResetPasswordParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::forgetPassword(), std::move(body));
  co_return readAnswer<ForgetPasswordResponseModel>(response);
}

}  // namespace plannora
