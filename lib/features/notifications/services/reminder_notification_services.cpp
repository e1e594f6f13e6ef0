/*
 * Fetches and saves the reminder settings over HTTP in two layers. The data source sends the GET
 * or PATCH and reads the answer: a failed Result is passed on, while a body that cannot be read
 * throws. The repository runs each of these calls inside guarded(), which turns a std::exception
 * into a ServerFailure, so its callers meet both kinds of failure as a Result.
 */
#include "lib/features/notifications/services/reminder_notification_services.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"

namespace plannora {

namespace {

// A body that does not read throws; guarded() below names it.
Result<ReminderNotificationResponseModel> readReminderAnswer(const Result<ApiResponse>& response) {
  const Result<const boost::json::value*> body = answerBody(response);
  if (!body) return std::unexpected(body.error());
  // The first star takes the pointer out of the Result, the second reaches the JSON; the error
  // check above must come first.
  return ReminderNotificationResponseModel::fromJson(**body);
}

// The call's own result, or ServerFailure with the text of what it threw.
Task<Result<ReminderNotificationResponseModel>> guarded(Task<Result<ReminderNotificationResponseModel>> call) {
  std::string thrown;
  try {
    // A Result that already holds a failure passes through unchanged; only exceptions are
    // converted.
    Result<ReminderNotificationResponseModel> result = co_await std::move(call);
    co_return result;
  } catch (const std::exception& error) {
    // The text is copied because the exception object may be gone once the handler ends.
    thrown = error.what();
  }
  co_return std::unexpected(ServerFailure(thrown));
}

}  // namespace

Task<Result<ReminderNotificationResponseModel>> ReminderNotificationRemoteDataSourceImpl::getReminderNotificationDefaultData() {
  auto request = wrapper_->onGet(APIPaths::reminderNotificationAPI());
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readReminderAnswer(response);
}

Task<Result<ReminderNotificationResponseModel>> ReminderNotificationRemoteDataSourceImpl::setReminderNotificationDefaultData(
    SetReminderNotificationParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPatch(APIPaths::reminderNotificationAPI(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readReminderAnswer(response);
}

Task<Result<ReminderNotificationResponseModel>> ReminderNotificationRepositoryImpl::getReminderNotificationDefaultData() {
  return guarded(source_->getReminderNotificationDefaultData());
}

Task<Result<ReminderNotificationResponseModel>> ReminderNotificationRepositoryImpl::setReminderNotificationDefaultData(
    SetReminderNotificationParams params) {
  return guarded(source_->setReminderNotificationDefaultData(std::move(params)));
}

}  // namespace plannora
