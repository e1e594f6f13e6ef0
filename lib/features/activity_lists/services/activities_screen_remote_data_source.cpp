/*
 * Sends the activity lists' requests through the HTTP wrapper and turns the answers into Results.
 * The four list methods differ only in the record they accept: each converts it with toJson() and
 * awaits activities(), which makes the GET and reads the body. The two ticks and the bulk
 * completion do not read the answer's body and report true once the request has succeeded.
 */
#include "lib/features/activity_lists/services/activities_screen_remote_data_source.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"

namespace plannora {

// Takes the query by value because a coroutine keeps its parameters in its own frame, so the
// object made by toJson() need not outlive the call.
Task<Result<ActivitiesModel>> ActivitiesScreenRemoteDataSourceImpl::activities(boost::json::object query) {
  QueryParameters parameters = queryFromJson(query);
  APIModel endpoint = APIPaths::getActivities();
  Result<ApiResponse> response = co_await wrapper_->onGet(std::move(endpoint), std::move(parameters));
  co_return readAnswer<ActivitiesModel>(response);
}

Task<Result<ActivitiesModel>> ActivitiesScreenRemoteDataSourceImpl::getClassActivityList(GetClassesListParams params) {
  co_return co_await activities(params.toJson());
}

Task<Result<ActivitiesModel>> ActivitiesScreenRemoteDataSourceImpl::getActivitiesExamList(
    GetActivitiesExamsListParams params) {
  co_return co_await activities(params.toJson());
}

Task<Result<ActivitiesModel>> ActivitiesScreenRemoteDataSourceImpl::getActivitiesHolidayList(
    GetActivitiesHolidayListParams params) {
  co_return co_await activities(params.toJson());
}

Task<Result<ActivitiesModel>> ActivitiesScreenRemoteDataSourceImpl::getActivitiesXtraList(
    GetActivitiesXtraListParams params) {
  co_return co_await activities(params.toJson());
}

Task<Result<bool>> ActivitiesScreenRemoteDataSourceImpl::completeTask(std::string id) {
  APIModel endpoint = APIPaths::completeTask(id);
  // A failure leaves the coroutine here, so the true below is reached only after success.
  CO_TRY(co_await wrapper_->onGet(std::move(endpoint)));
  co_return true;
}

Task<Result<bool>> ActivitiesScreenRemoteDataSourceImpl::incompleteTask(std::string id) {
  APIModel endpoint = APIPaths::incompleteTask(id);
  CO_TRY(co_await wrapper_->onGet(std::move(endpoint)));
  co_return true;
}

// Two ids a and b give the body {"ids":["a","b"]}. An empty vector is still posted, as {"ids":[]};
// TasksPageCubit returns earlier when it has no ids.
Task<Result<bool>> ActivitiesScreenRemoteDataSourceImpl::markAllAsCompleted(std::vector<std::string> ids) {
  boost::json::array list;
  for (auto& id : ids) list.emplace_back(id);
  std::optional<boost::json::value> body = boost::json::value(boost::json::object{{"ids", std::move(list)}});
  APIModel endpoint = APIPaths::completeAll();
  CO_TRY(co_await wrapper_->onPost(std::move(endpoint), std::move(body)));
  co_return true;
}

}  // namespace plannora
