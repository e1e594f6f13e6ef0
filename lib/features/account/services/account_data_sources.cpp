#include "lib/features/account/services/account_data_sources.h"

#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"

namespace plannora {

namespace {

// The answer read as T; a failed call gives its failure, a missing body "Something went wrong".
template <class T>
Result<T> readAnswer(const Result<ApiResponse>& response) {
  if (!response) return std::unexpected(response.error());
  if (!response->data || response->data->is_null()) return std::unexpected(ServerFailure("Something went wrong"));
  return T::fromJson(*response->data);
}

}  // namespace

Task<Result<ChangePasswordResponseModel>> ChangePasswordRemoteDataSourceImpl::changePassword(
    ChangePasswordRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPost(APIPaths::changePassword(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<ChangePasswordResponseModel>(response);
}

Task<Result<ChangeEmailResponseModel>> ChangeEmailRemoteDataSourceImpl::changeEmail(ChangeEmailRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPost(APIPaths::changeEmail(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<ChangeEmailResponseModel>(response);
}

Task<Result<bool>> DeleteAccountRemoteDataSourceImpl::deleteUserAccount(DeleteAccountRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onDelete(APIPaths::deleteUserAccountAPI(), std::move(body));
  CO_TRY_ASSIGN(const ApiResponse response, co_await std::move(request));
  if (!response.data || response.data->is_null()) co_return std::unexpected(ServerFailure("Something went wrong"));
  co_return true;
}

Task<Result<SettingsScreenResponseModel>> GeneralScreenRemoteDataSourceImpl::setGeneralScreenData(
    GeneralScreenRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPatch(APIPaths::settingAPI(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<SettingsScreenResponseModel>(response);
}

Task<Result<SettingsScreenResponseModel>> GeneralScreenRemoteDataSourceImpl::setPersonalizeScreenData(
    PersonalizeScreenRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPatch(APIPaths::settingAPI(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<SettingsScreenResponseModel>(response);
}

}  // namespace plannora
