/*
 * Turns an entry change into one HTTP call through the wrapper, and the answer into a typed
 * Result. Creates share create(), apart from the exam create, which posts by itself; updates share
 * patch(), and the delete calls the wrapper directly. On all these routes the answer passes
 * acceptedBody before anything is read from it, so a refusal sent with a good HTTP status still
 * comes back as a failure.
 */
#include "lib/entries/bottom_sheet_create_remote_data_source.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"
#include "platform/core/json.h"

namespace plannora {

namespace {

// The answer's body, or the failure it stands for: none at all, or one that says it failed.
Result<boost::json::value> acceptedBody(const ApiResponse& response) {
  const Result<const boost::json::value*> body = answerBody(response);
  if (!body) return std::unexpected(body.error());
  // Only an object can carry the "success" flag. Another kind of body, such as [1,2], passes here
  // and is left to the caller's reader.
  if (const auto* obj = (*body)->if_object()) {
    const auto success = obj->find("success");
    // Just a boolean false is a refusal; a missing flag or one of another type lets the body
    // through. The is_bool test has to come first, because as_bool throws on other kinds.
    if (success != obj->end() && success->value().is_bool() && !success->value().as_bool()) {
      std::string message = json::optString(*obj, "message", std::string());
      // {"success":false,"message":"Entry is locked"} fails with "Entry is locked"; without a
      // message it fails with the same text as an answer that has no body.
      return message.empty() ? std::unexpected(emptyAnswer()) : std::unexpected(Failure(ServerFailure(message)));
    }
  }
  return *response.data;
}

// The entry under "data"; a body without one fails, like any body that does not read.
Result<ScheduleItem> createdEntry(const boost::json::value& body) {
  // readJson turns the exception thrown inside into a failed Result that carries its text, so
  // nothing escapes to the coroutine.
  return readJson([&body] {
    const auto* data = json::optObject(json::asObject(body), "data");
    if (!data) throw JsonTypeError("The answer holds no entry under \"data\"");
    return ScheduleItem::fromJson(*data);
  });
}

}  // namespace

// With true, "occ-1" gives "/user-calendar/occ-1"; with false, "sch-1" gives
// "/user-schedule/sch-1".
APIModel entryScopePath(const std::string& id, bool onlyThisEvent) {
  return onlyThisEvent ? APIPaths::updateSchedule(id) : APIPaths::updateAllSchedule(id);
}

// The parameters are taken by value so that they live in the coroutine's frame while the request
// is pending.
Task<Result<ScheduleItem>> BottomSheetCreateRemoteDataSourceImpl::create(APIModel endpoint, boost::json::object body,
                                                                          boost::json::object query) {
  boost::json::value payload = std::move(body);
  // On a failure the macro returns it from the coroutine at once, so the steps below see a real
  // response.
  CO_TRY_ASSIGN(const ApiResponse response,
                co_await wrapper_->onPost(std::move(endpoint), std::move(payload), queryFromJson(query)));
  CO_TRY_ASSIGN(const boost::json::value accepted, acceptedBody(response));
  co_return createdEntry(accepted);
}

Task<Result<boost::json::value>> BottomSheetCreateRemoteDataSourceImpl::patch(APIModel endpoint, boost::json::object body,
                                                                              boost::json::object query) {
  boost::json::value payload = std::move(body);
  CO_TRY_ASSIGN(const ApiResponse response,
                co_await wrapper_->onPatch(std::move(endpoint), std::move(payload), queryFromJson(query)));
  // The whole body is handed back, not just "data", because the update models also read fields
  // beside it, such as "path" and "statusCode".
  co_return acceptedBody(response);
}

Task<Result<ScheduleItem>> BottomSheetCreateRemoteDataSourceImpl::addNewClass(CustomClassParams params) {
  co_return co_await create(APIPaths::addNewClass(), params.toJson(), params.queryParams());
}

Task<Result<ScheduleItem>> BottomSheetCreateRemoteDataSourceImpl::addNewTasks(TasksParams params) {
  co_return co_await create(APIPaths::addNewTasks(), params.toJson(), params.queryParams());
}

Task<Result<ScheduleItem>> BottomSheetCreateRemoteDataSourceImpl::addNewXtra(XtraParams params) {
  co_return co_await create(APIPaths::addNewXtra(), params.toJson(), params.queryParams());
}

Task<Result<ScheduleItem>> BottomSheetCreateRemoteDataSourceImpl::addNewHoliday(HolidayParams params) {
  // A holiday create sends an empty query, so no child is named there.
  boost::json::object noQuery;
  co_return co_await create(APIPaths::addNewHoliday(), params.toJson(), std::move(noQuery));
}

Task<Result<ScheduleItem>> BottomSheetCreateRemoteDataSourceImpl::addNewExams(ExamsParams params) {
  boost::json::value body = params.toJson();
  // Posts without a query argument, unlike the creates that go through create(), then applies the
  // same two checks.
  CO_TRY_ASSIGN(const ApiResponse response, co_await wrapper_->onPost(APIPaths::addNewExams(), std::move(body)));
  CO_TRY_ASSIGN(const boost::json::value accepted, acceptedBody(response));
  // An answer without the stored exam is not a saved exam.
  co_return createdEntry(accepted);
}

Task<Result<CreateResponseModel>> BottomSheetCreateRemoteDataSourceImpl::updateClass(UpdateClassParams params) {
  CO_TRY_ASSIGN(const boost::json::value body,
                co_await patch(entryScopePath(params.id, params.onlyThisEvent), params.toJson(), params.queryPrams()));
  co_return readJson([&body] { return CreateResponseModel::fromJson(body); });
}

Task<Result<TaskResponseModel>> BottomSheetCreateRemoteDataSourceImpl::updateTasks(UpdateTasksParams params) {
  CO_TRY_ASSIGN(const boost::json::value body,
                co_await patch(entryScopePath(params.id, params.onlyThisEvent), params.toJson(), params.queryParams()));
  co_return readJson([&body] { return TaskResponseModel::fromJson(body); });
}

Task<Result<bool>> BottomSheetCreateRemoteDataSourceImpl::updateXtra(UpdateXtraParams params) {
  // The body is dropped once accepted, so success does not depend on what "data" holds.
  CO_TRY(co_await patch(entryScopePath(params.id, params.onlyThisEvent), params.toJson(), params.queryParams()));
  co_return true;
}

Task<Result<ExamsResponseModel>> BottomSheetCreateRemoteDataSourceImpl::updateExams(ExamsUpdateParams params) {
  CO_TRY_ASSIGN(const boost::json::value body,
                co_await patch(APIPaths::updateSchedule(params.id), params.toJson(), params.queryPrams()));
  co_return readJson([&body] { return ExamsResponseModel::fromJson(body); });
}

Task<Result<HolidayUpdateResponseModel>> BottomSheetCreateRemoteDataSourceImpl::updateHoliday(UpdateHolidayParams params) {
  CO_TRY_ASSIGN(const boost::json::value body,
                co_await patch(APIPaths::updateSchedule(params.id), params.toJson(), params.queryParams()));
  co_return readJson([&body] { return HolidayUpdateResponseModel::fromJson(body); });
}

Task<Result<bool>> BottomSheetCreateRemoteDataSourceImpl::deleteSchedule(DeleteScheduleParams params) {
  CO_TRY_ASSIGN(const ApiResponse response,
                co_await wrapper_->onDelete(entryScopePath(params.id, params.onlyThisEvent)));
  // Called just for its verdict: a missing body or a refusal ends the delete here with a failure.
  CO_TRY(acceptedBody(response));
  co_return true;
}

}  // namespace plannora
