/*
 * Turns typed account and settings requests into single HTTP calls and their answers into typed
 * results. Each method makes the JSON body, awaits the wrapper and checks the answer; all but the
 * deletion then parse the body through one shared template. Failures travel as values, while parse
 * errors are thrown on to the caller.
 */
#include "lib/features/account/services/account_data_sources.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"

namespace plannora {

namespace {

// The answer read as T; a failed call gives its failure, a missing body "Something went wrong",
// and a body that does not read throws for the repository to name.
template <class T>
Result<T> readAccountAnswer(const Result<ApiResponse>& response) {
  // Yields a pointer to the body, not a copy, so it is read here while the caller's response is
  // still alive.
  const Result<const boost::json::value*> body = answerBody(response);
  if (!body) return std::unexpected(body.error());
  // The first star unwraps the Result, the second follows the pointer.
  return T::fromJson(**body);
}

}  // namespace

Task<Result<ChangePasswordResponseModel>> ChangePasswordRemoteDataSourceImpl::changePassword(
    ChangePasswordRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPost(APIPaths::changePassword(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAccountAnswer<ChangePasswordResponseModel>(response);
}

Task<Result<ChangeEmailResponseModel>> ChangeEmailRemoteDataSourceImpl::changeEmail(ChangeEmailRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPost(APIPaths::changeEmail(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAccountAnswer<ChangeEmailResponseModel>(response);
}

Task<Result<bool>> DeleteAccountRemoteDataSourceImpl::deleteUserAccount(DeleteAccountRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onDelete(APIPaths::deleteUserAccountAPI(), std::move(body));
  // A failed call leaves the coroutine here with its failure.
  CO_TRY_ASSIGN(const ApiResponse response, co_await std::move(request));
  // The body is checked but not read: its content does not matter, yet an answer without one still
  // counts as a failure.
  CO_TRY(answerBody(response));
  co_return true;
}

Task<Result<SettingsScreenResponseModel>> GeneralScreenRemoteDataSourceImpl::setGeneralScreenData(
    GeneralScreenRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPatch(APIPaths::settingAPI(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAccountAnswer<SettingsScreenResponseModel>(response);
}

// Shares its path and verb with setGeneralScreenData; the two differ in the body they send.
Task<Result<SettingsScreenResponseModel>> GeneralScreenRemoteDataSourceImpl::setPersonalizeScreenData(
    PersonalizeScreenRequestParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPatch(APIPaths::settingAPI(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAccountAnswer<SettingsScreenResponseModel>(response);
}

}  // namespace plannora
