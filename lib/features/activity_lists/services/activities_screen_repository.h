/*
 * Puts an interface between the use cases and the remote data source, with one implementation that
 * forwards to it. The use cases hold the interface and pick an operation by member pointer; the
 * implementation holds the data source and returns its tasks.
 */
#pragma once
// IActivitiesScreenRepository / ActivitiesScreenRepositoryImpl: the activity lists' operations
// as Results: the data source's answers, unchanged (it reads bodies into Results itself).
// Never throws.
//
// Lifetime: registered by ActivitiesDependencies, shared by the use cases.
// Threading: the loop.
#include <memory>

#include "lib/features/activity_lists/services/activities_screen_remote_data_source.h"

namespace plannora {

class IActivitiesScreenRepository {
 public:
  virtual ~IActivitiesScreenRepository() = default;
  // ActivitiesUseCase takes these methods as template arguments of an exact member-function type.
  // Making one const, or passing its parameter by reference, stops the matching alias in
  // activities_use_cases.h from compiling until the template or alias is changed too.
  virtual Task<Result<ActivitiesModel>> getClassActivityList(GetClassesListParams params) = 0;
  virtual Task<Result<ActivitiesModel>> getActivitiesExamList(GetActivitiesExamsListParams params) = 0;
  virtual Task<Result<ActivitiesModel>> getActivitiesHolidayList(GetActivitiesHolidayListParams params) = 0;
  virtual Task<Result<ActivitiesModel>> getActivitiesXtraList(GetActivitiesXtraListParams params) = 0;
  virtual Task<Result<bool>> completeTask(std::string id) = 0;
  virtual Task<Result<bool>> incompleteTask(std::string id) = 0;
  virtual Task<Result<bool>> markAllAsCompleted(std::vector<std::string> ids) = 0;
};

class ActivitiesScreenRepositoryImpl final : public IActivitiesScreenRepository {
 public:
  explicit ActivitiesScreenRepositoryImpl(std::shared_ptr<IActivitiesScreenRemoteDataSource> remote)
      : remote_(std::move(remote)) {}

  Task<Result<ActivitiesModel>> getClassActivityList(GetClassesListParams params) override;
  Task<Result<ActivitiesModel>> getActivitiesExamList(GetActivitiesExamsListParams params) override;
  Task<Result<ActivitiesModel>> getActivitiesHolidayList(GetActivitiesHolidayListParams params) override;
  Task<Result<ActivitiesModel>> getActivitiesXtraList(GetActivitiesXtraListParams params) override;
  Task<Result<bool>> completeTask(std::string id) override;
  Task<Result<bool>> incompleteTask(std::string id) override;
  Task<Result<bool>> markAllAsCompleted(std::vector<std::string> ids) override;

 private:
  // Shared ownership keeps the data source alive as long as the repository. It must not be null,
  // since the methods call through it without a check.
  std::shared_ptr<IActivitiesScreenRemoteDataSource> remote_;
};

}  // namespace plannora
