#include "lib/features/activity_lists/services/activities_screen_repository.h"

#include <exception>

namespace plannora {

namespace {

// The data source's Result; an exception (a body that does not read) becomes ServerFailure.
template <class T>
Task<Result<T>> guarded(Task<Result<T>> call) {
  try {
    co_return co_await std::move(call);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(ServerFailure(e.what())));
  }
}

}  // namespace

Task<Result<ActivitiesModel>> ActivitiesScreenRepositoryImpl::getClassActivityList(GetClassesListParams params) {
  Task<Result<ActivitiesModel>> call = remote_->getClassActivityList(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<ActivitiesModel>> ActivitiesScreenRepositoryImpl::getActivitiesExamList(GetActivitiesExamsListParams params) {
  Task<Result<ActivitiesModel>> call = remote_->getActivitiesExamList(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<ActivitiesModel>> ActivitiesScreenRepositoryImpl::getActivitiesHolidayList(
    GetActivitiesHolidayListParams params) {
  Task<Result<ActivitiesModel>> call = remote_->getActivitiesHolidayList(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<ActivitiesModel>> ActivitiesScreenRepositoryImpl::getActivitiesXtraList(GetActivitiesXtraListParams params) {
  Task<Result<ActivitiesModel>> call = remote_->getActivitiesXtraList(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<bool>> ActivitiesScreenRepositoryImpl::completeTask(std::string id) {
  Task<Result<bool>> call = remote_->completeTask(std::move(id));
  co_return co_await guarded(std::move(call));
}

Task<Result<bool>> ActivitiesScreenRepositoryImpl::incompleteTask(std::string id) {
  Task<Result<bool>> call = remote_->incompleteTask(std::move(id));
  co_return co_await guarded(std::move(call));
}

Task<Result<bool>> ActivitiesScreenRepositoryImpl::markAllAsCompleted(std::vector<std::string> ids) {
  Task<Result<bool>> call = remote_->markAllAsCompleted(std::move(ids));
  co_return co_await guarded(std::move(call));
}

}  // namespace plannora
