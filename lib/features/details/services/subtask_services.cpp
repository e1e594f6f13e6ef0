/*
 * Sends the subtask requests and turns each answer into a typed Result. A call enters at the
 * repository, which wraps the data source's task in guarded; the data source builds the path and
 * body, awaits the wrapper and reads the answer. Failures travel as values inside the Result.
 * Exceptions are caught only in the repository, so code that calls the data source directly has to
 * handle them itself.
 */
#include "lib/features/details/services/subtask_services.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"

namespace plannora {

namespace {

// The body is a pointer, so it is parsed into a model while the response is still alive. In **body
// the first star opens the Result and the second follows the pointer.
Result<SaveSubTaskModel> readSaved(const Result<ApiResponse>& response) {
  const Result<const boost::json::value*> body = answerBody(response);
  if (!body) return std::unexpected(body.error());
  return SaveSubTaskModel::fromJson(**body);
}

// Takes the task by value so the coroutine frame owns it while it waits. The co_await sits inside
// the try because that is where the call's exception surfaces.
template <class R>
Task<Result<R>> guarded(Task<Result<R>> call) {
  try {
    co_return co_await std::move(call);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(ServerFailure(e.what())));
  }
}

}  // namespace

boost::json::object SubtaskUploadParams::toJson() const {
  boost::json::object out;
  out["title"] = title;
  out["due_date"] = dueDate;
  out["percentage"] = percentage;
  out["type"] = std::string(wireString(type));
  out["completed"] = completed;
  return out;
}

// An answer that is no object, or whose "data" is missing or null, yields the empty subtask, not a
// failure.
SaveSubTaskModel SaveSubTaskModel::fromJson(const boost::json::value& json) {
  SaveSubTaskModel out;
  if (const auto* object = json.if_object()) {
    if (const auto* data = object->if_contains("data"); data && !data->is_null()) out.data = SubtaskItemModel::fromJson(*data);
  }
  return out;
}

Task<Result<SaveSubTaskModel>> SubtaskDatasourceImp::createSubtask(SubtaskUploadParams params) {
  auto request = wrapper_->onPost(APIPaths::createSubtask(params.taskId), boost::json::value(params.toJson()));
  Result<ApiResponse> response = co_await std::move(request);
  co_return readSaved(response);
}

Task<Result<SaveSubTaskModel>> SubtaskDatasourceImp::updateSubtask(SubtaskUploadParams params) {
  // Without this check the path would end at the bare "/sub-task/".
  if (params.id.empty()) co_return std::unexpected(Failure(ServerFailure("Subtask id is required.")));
  auto request = wrapper_->onPatch(APIPaths::createSubtask(params.id), boost::json::value(params.toJson()));
  Result<ApiResponse> response = co_await std::move(request);
  co_return readSaved(response);
}

Task<Result<bool>> SubtaskDatasourceImp::deleteSubTask(std::string id) {
  auto request = wrapper_->onDelete(APIPaths::createSubtask(id));
  // Only failure matters here; the answer's body is not read, so a delete may come back without
  // one.
  CO_TRY(co_await std::move(request));
  co_return true;
}

Task<Result<SaveSubTaskModel>> SubtaskRepositoryImp::createSubtask(SubtaskUploadParams params) {
  co_return co_await guarded(source_->createSubtask(std::move(params)));
}

Task<Result<SaveSubTaskModel>> SubtaskRepositoryImp::updateSubtask(SubtaskUploadParams params) {
  co_return co_await guarded(source_->updateSubtask(std::move(params)));
}

Task<Result<bool>> SubtaskRepositoryImp::deleteSubTask(std::string id) {
  co_return co_await guarded(source_->deleteSubTask(std::move(id)));
}

}  // namespace plannora
