#pragma once
// The subtask requests: SubtaskUploadParams (the body), ISubtaskDatasource over IDioWrapper,
// ISubtaskRepository and the use cases CreateSubtaskUsecase, EditSubtaskUsecase and
// DeleteSubtaskUsecase.
//
//   POST   "/sub-task/" + task id     body SubtaskUploadParams -> SaveSubTaskModel
//   PATCH  "/sub-task/" + subtask id  body SubtaskUploadParams -> SaveSubTaskModel
//   DELETE "/sub-task/" + subtask id  no body                 -> true
//
// An update without a subtask id fails at once ("Subtask id is required.") and sends nothing.
// A response without a body fails with ServerFailure "Something went wrong"; the repository
// passes a Failure on unchanged and turns any other error into a ServerFailure with its text.
//
// Lifetime: owned by the task details page's scope. Threading: UI loop. Parameters are copied
// into the calls, so a caller may pass a temporary.
#include <memory>
#include <string>

#include <boost/json.hpp>

#include "lib/model/core/use_case.h"
#include "lib/model/records/subtask_item_model.h"
#include "lib/network/dio_wrapper.h"

namespace plannora {

struct SubtaskUploadParams {
  std::string title;
  std::string dueDate;  // local ISO-8601 text
  std::string percentage;
  SubTasksTypes type = SubTasksTypes::none;
  std::string taskId;  // path of a create
  std::string id;      // path of an update
  bool completed = false;

  // Exactly "title", "due_date", "percentage", "type", "completed", in that order.
  boost::json::object toJson() const;
  bool operator==(const SubtaskUploadParams&) const = default;
};

// The answer to a create or an update: the subtask the server stored.
struct SaveSubTaskModel {
  SubtaskItemModel data = SubtaskItemModel::empty();
  static SaveSubTaskModel fromJson(const boost::json::value& json);
  bool operator==(const SaveSubTaskModel&) const = default;
};

class ISubtaskDatasource {
 public:
  virtual ~ISubtaskDatasource() = default;
  virtual Task<Result<SaveSubTaskModel>> createSubtask(SubtaskUploadParams params) = 0;
  virtual Task<Result<SaveSubTaskModel>> updateSubtask(SubtaskUploadParams params) = 0;
  virtual Task<Result<bool>> deleteSubTask(std::string id) = 0;
};

class SubtaskDatasourceImp final : public ISubtaskDatasource {
 public:
  explicit SubtaskDatasourceImp(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<SaveSubTaskModel>> createSubtask(SubtaskUploadParams params) override;
  Task<Result<SaveSubTaskModel>> updateSubtask(SubtaskUploadParams params) override;
  Task<Result<bool>> deleteSubTask(std::string id) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class ISubtaskRepository {
 public:
  virtual ~ISubtaskRepository() = default;
  virtual Task<Result<SaveSubTaskModel>> createSubtask(SubtaskUploadParams params) = 0;
  virtual Task<Result<SaveSubTaskModel>> updateSubtask(SubtaskUploadParams params) = 0;
  virtual Task<Result<bool>> deleteSubTask(std::string id) = 0;
};

class SubtaskRepositoryImp final : public ISubtaskRepository {
 public:
  explicit SubtaskRepositoryImp(std::shared_ptr<ISubtaskDatasource> source) : source_(std::move(source)) {}
  Task<Result<SaveSubTaskModel>> createSubtask(SubtaskUploadParams params) override;
  Task<Result<SaveSubTaskModel>> updateSubtask(SubtaskUploadParams params) override;
  Task<Result<bool>> deleteSubTask(std::string id) override;

 private:
  std::shared_ptr<ISubtaskDatasource> source_;
};

template <class R, class P, Task<Result<R>> (ISubtaskRepository::*Operation)(P)>
class SubtaskUseCase final : public IUseCase<R, P> {
 public:
  explicit SubtaskUseCase(std::shared_ptr<ISubtaskRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<R>> call(P params) override {
    Task<Result<R>> operation = ((*repository_).*Operation)(params);
    co_return co_await std::move(operation);
  }

 private:
  std::shared_ptr<ISubtaskRepository> repository_;
};

using CreateSubtaskUsecase = SubtaskUseCase<SaveSubTaskModel, SubtaskUploadParams, &ISubtaskRepository::createSubtask>;
using EditSubtaskUsecase = SubtaskUseCase<SaveSubTaskModel, SubtaskUploadParams, &ISubtaskRepository::updateSubtask>;
using DeleteSubtaskUsecase = SubtaskUseCase<bool, std::string, &ISubtaskRepository::deleteSubTask>;

}  // namespace plannora
