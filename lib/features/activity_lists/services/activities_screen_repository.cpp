/*
 * Passes each activity-list operation on to the remote data source and hands back the very task it
 * returns. The methods are plain functions, not coroutines, so nothing is awaited or inspected
 * here and a failed Result reaches the awaiting caller as it was made.
 */
#include "lib/features/activity_lists/services/activities_screen_repository.h"

namespace plannora {

// The record arrives by value and is moved on, so this layer adds no copy of its strings.
Task<Result<ActivitiesModel>> ActivitiesScreenRepositoryImpl::getClassActivityList(GetClassesListParams params) {
  return remote_->getClassActivityList(std::move(params));
}

Task<Result<ActivitiesModel>> ActivitiesScreenRepositoryImpl::getActivitiesExamList(GetActivitiesExamsListParams params) {
  return remote_->getActivitiesExamList(std::move(params));
}

Task<Result<ActivitiesModel>> ActivitiesScreenRepositoryImpl::getActivitiesHolidayList(
    GetActivitiesHolidayListParams params) {
  return remote_->getActivitiesHolidayList(std::move(params));
}

Task<Result<ActivitiesModel>> ActivitiesScreenRepositoryImpl::getActivitiesXtraList(GetActivitiesXtraListParams params) {
  return remote_->getActivitiesXtraList(std::move(params));
}

Task<Result<bool>> ActivitiesScreenRepositoryImpl::completeTask(std::string id) {
  return remote_->completeTask(std::move(id));
}

Task<Result<bool>> ActivitiesScreenRepositoryImpl::incompleteTask(std::string id) {
  return remote_->incompleteTask(std::move(id));
}

Task<Result<bool>> ActivitiesScreenRepositoryImpl::markAllAsCompleted(std::vector<std::string> ids) {
  return remote_->markAllAsCompleted(std::move(ids));
}

}  // namespace plannora
