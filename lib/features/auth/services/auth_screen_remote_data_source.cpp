#include "lib/features/auth/services/auth_screen_remote_data_source.h"

#include "lib/network/api_paths.h"

namespace plannora {

namespace {

Failure somethingWentWrong() { return ServerFailure("Something went wrong"); }

bool hasBody(const ApiResponse& response) { return response.data && !response.data->is_null(); }

// The record read from the answer's body, or the failure of the call.
template <class T>
Result<T> readBody(const Result<ApiResponse>& response) {
  if (!response) return std::unexpected(response.error());
  if (!hasBody(*response)) return std::unexpected(somethingWentWrong());
  try {
    return T::fromJson(*response->data);
  } catch (const std::exception& e) {
    return std::unexpected(ServerFailure(e.what()));
  }
}

}  // namespace

Task<Result<AuthResponseModel>> AuthScreenRemoteDataSourceImpl::login(LoginParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::login(), std::move(body));
  co_return readBody<AuthResponseModel>(response);
}

Task<Result<AuthResponseModel>> AuthScreenRemoteDataSourceImpl::socialLogin(CustomSocialUser user) {
  std::optional<boost::json::value> body = boost::json::value(user.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::login(), std::move(body));
  co_return readBody<AuthResponseModel>(response);
}

Task<Result<RegisterResponseModel>> AuthScreenRemoteDataSourceImpl::registerUser(RegisterParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::registerUser(), std::move(body));
  co_return readBody<RegisterResponseModel>(response);
}

Task<Result<AuthResponseModel>> AuthScreenRemoteDataSourceImpl::guestSignup(GuestSignupParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::guestSignup(), std::move(body));
  co_return readBody<AuthResponseModel>(response);
}

Task<Result<AuthResponseModel>> AuthScreenRemoteDataSourceImpl::guestSession(GuestSessionParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::guestSession(), std::move(body));
  co_return readBody<AuthResponseModel>(response);
}

Task<Result<ForgetPasswordResponseModel>> AuthScreenRemoteDataSourceImpl::forgotPasswordSendResetLink(
    ForgotSendResetLinkParams params) {
  QueryParameters query{{.key = "email", .values = {params.email}}};
  Result<ApiResponse> response = co_await wrapper_->onGet(APIPaths::forgotPasswordSendResetLink(), std::move(query));
  co_return readBody<ForgetPasswordResponseModel>(response);
}

Task<Result<bool>> AuthScreenRemoteDataSourceImpl::verifyOtp(VerifyOtpParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::resetPasswordVerifyOtp(), std::move(body));
  if (!response) co_return std::unexpected(response.error());
  if (!hasBody(*response)) co_return std::unexpected(somethingWentWrong());
  co_return true;
}

Task<Result<ForgetPasswordResponseModel>> AuthScreenRemoteDataSourceImpl::resetPassword(ResetPasswordParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  Result<ApiResponse> response = co_await wrapper_->onPost(APIPaths::forgetPassword(), std::move(body));
  co_return readBody<ForgetPasswordResponseModel>(response);
}

}  // namespace plannora
