#pragma once
// IActivitiesScreenRemoteDataSource / ActivitiesScreenRemoteDataSourceImpl: the activity lists'
// calls to the backend through the HTTP wrapper. A list is one GET "/user-calendar/activities"
// with the record as its query; a tick is GET "/user-calendar/task-completed/<id>" or
// ".../task-incompleted/<id>" (the id percent-encoded as one segment); completing many is POST
// "/user-calendar/complete-all" with {"ids": [...]}.
//
// A failure of the wrapper comes back unchanged; a list answer without a body fails with
// ServerFailure "Something went wrong"; a body of the wrong JSON kinds fails as ServerFailure with
// the reader's text (api_answer.h). Never throws.
//
// Lifetime: shared by the activity-list scope's repository. Threading: the loop.
#include <memory>
#include <string>
#include <vector>

#include "lib/features/activity_lists/services/activities_list_params.h"
#include "lib/model/core/failure.h"
#include "lib/model/records/activities_model.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/task.h"

namespace plannora {

class IActivitiesScreenRemoteDataSource {
 public:
  virtual ~IActivitiesScreenRemoteDataSource() = default;
  virtual Task<Result<ActivitiesModel>> getClassActivityList(GetClassesListParams params) = 0;
  virtual Task<Result<ActivitiesModel>> getActivitiesExamList(GetActivitiesExamsListParams params) = 0;
  virtual Task<Result<ActivitiesModel>> getActivitiesHolidayList(GetActivitiesHolidayListParams params) = 0;
  virtual Task<Result<ActivitiesModel>> getActivitiesXtraList(GetActivitiesXtraListParams params) = 0;
  virtual Task<Result<bool>> completeTask(std::string id) = 0;
  virtual Task<Result<bool>> incompleteTask(std::string id) = 0;
  virtual Task<Result<bool>> markAllAsCompleted(std::vector<std::string> ids) = 0;
};

class ActivitiesScreenRemoteDataSourceImpl final : public IActivitiesScreenRemoteDataSource {
 public:
  explicit ActivitiesScreenRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}

  Task<Result<ActivitiesModel>> getClassActivityList(GetClassesListParams params) override;
  Task<Result<ActivitiesModel>> getActivitiesExamList(GetActivitiesExamsListParams params) override;
  Task<Result<ActivitiesModel>> getActivitiesHolidayList(GetActivitiesHolidayListParams params) override;
  Task<Result<ActivitiesModel>> getActivitiesXtraList(GetActivitiesXtraListParams params) override;
  Task<Result<bool>> completeTask(std::string id) override;
  Task<Result<bool>> incompleteTask(std::string id) override;
  Task<Result<bool>> markAllAsCompleted(std::vector<std::string> ids) override;

 private:
  Task<Result<ActivitiesModel>> activities(boost::json::object query);

  std::shared_ptr<IDioWrapper> wrapper_;
};

}  // namespace plannora
