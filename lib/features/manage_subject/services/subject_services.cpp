/*
 * Sends the subject requests through the HTTP wrapper and turns each response into a typed result.
 * Create and update share subjectAnswer(), delete reduces its response to a bool, and usage
 * unpacks a list by hand. The repository implements the same interface as the data source and
 * passes calls straight on. Without a wrapper each data source operation ends in the same failure
 * as an answer with no usable body.
 */
#include "lib/features/manage_subject/services/subject_services.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"

namespace plannora {

namespace {

Failure somethingWentWrong() { return emptyAnswer(); }

Task<Result<AddSubjectResponseModel>> subjectAnswer(Task<Result<ApiResponse>> request) {
  // The response is a local of this coroutine, so it is still there when readAnswer() reads it
  // after the wait.
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<AddSubjectResponseModel>(response);
}

// Without the app's HTTP wrapper (a screen shown on its own) every request fails plainly.
template <class T>
Task<Result<T>> unavailable() {
  // Gives the two methods below, which are not coroutines themselves, a task to return that
  // already carries the failure.
  co_return std::unexpected(somethingWentWrong());
}

}  // namespace

Task<Result<AddSubjectResponseModel>> ManageSubjectRemoteDataSourceImpl::addNewSubject(AddSubjectParams params) {
  if (!wrapper_) return unavailable<AddSubjectResponseModel>();
  // This method only starts the work: path and body are built from params before it returns, so
  // the task does not depend on params afterwards.
  return subjectAnswer(wrapper_->onPost(APIPaths::userSubject(""), boost::json::value(params.toJson())));
}

Task<Result<AddSubjectResponseModel>> ManageSubjectRemoteDataSourceImpl::updateNewSubject(UpdateSubjectParams params) {
  if (!wrapper_) return unavailable<AddSubjectResponseModel>();
  return subjectAnswer(wrapper_->onPatch(APIPaths::userSubject(params.id), boost::json::value(params.toJson())));
}

Task<Result<bool>> ManageSubjectRemoteDataSourceImpl::deleteSubject(std::string id) {
  if (!wrapper_) co_return std::unexpected(somethingWentWrong());
  auto request = wrapper_->onDelete(APIPaths::userSubject(id));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return answered(response);
}

Task<Result<std::vector<SubjectUsageModel>>> ManageSubjectRemoteDataSourceImpl::getSubjectUsage(SubjectUsageParams params) {
  if (!wrapper_) co_return std::unexpected(somethingWentWrong());
  auto request = wrapper_->onPost(APIPaths::userSubjectUsage(), boost::json::value(params.toJson()));
  // A failure from the wrapper leaves the coroutine here unchanged; the lines below deal only with
  // a response that arrived.
  CO_TRY_ASSIGN(const ApiResponse response, co_await std::move(request));
  // The body must be an object holding a "data" array. An empty array passes and gives an empty
  // list, not a failure.
  if (!response.data || !response.data->is_object()) co_return std::unexpected(somethingWentWrong());
  const boost::json::value* data = response.data->as_object().if_contains("data");
  if (!data || !data->is_array()) co_return std::unexpected(somethingWentWrong());
  // The lambda holds a pointer into response, so response has to outlive the reading. An entry
  // that is not an object becomes a default record, which keeps the list as long as the array.
  co_return readJson([data] {
    std::vector<SubjectUsageModel> usage;
    for (const auto& entry : data->as_array()) usage.push_back(SubjectUsageModel::fromJson(entry));
    return usage;
  });
}

Task<Result<AddSubjectResponseModel>> ManageSubjectRepositoryImpl::addNewSubject(AddSubjectParams params) {
  // source_ is used without a null check here and in the methods below, so the repository must be
  // built with a data source.
  return source_->addNewSubject(std::move(params));
}
Task<Result<AddSubjectResponseModel>> ManageSubjectRepositoryImpl::updateNewSubject(UpdateSubjectParams params) {
  return source_->updateNewSubject(std::move(params));
}
Task<Result<bool>> ManageSubjectRepositoryImpl::deleteSubject(std::string id) {
  return source_->deleteSubject(std::move(id));
}
Task<Result<std::vector<SubjectUsageModel>>> ManageSubjectRepositoryImpl::getSubjectUsage(SubjectUsageParams params) {
  return source_->getSubjectUsage(std::move(params));
}

}  // namespace plannora
