/*
 * Places an abstract interface between the entry use cases and the remote data source, with one
 * implementation that forwards to the latter. Control runs from a use case through a virtual call
 * into the implementation and on to the data source, and the Result travels back the same way
 * inside a Task. Parameters are passed by value at this layer, so the implementation owns its copy
 * and can move it onward.
 */
#pragma once
// IBottomSheetCreateRepository / BottomSheetCreateRepositoryImpl: the entry operations as
// Results, handed on as the data source answers them (it reads every answer into a Result).
// Never throws.
//
// Lifetime: registered lazily by the scopes that create entries, shared by their use cases.
// Threading: the loop.
#include <memory>

#include "lib/entries/bottom_sheet_create_remote_data_source.h"

namespace plannora {

// The use-case aliases take pointers to these members as template arguments, so changing a
// parameter or result type here stops the matching alias from compiling until it is changed too.
class IBottomSheetCreateRepository {
 public:
  virtual ~IBottomSheetCreateRepository() = default;
  virtual Task<Result<ScheduleItem>> addNewClass(CustomClassParams params) = 0;
  virtual Task<Result<CreateResponseModel>> updateClass(UpdateClassParams params) = 0;
  virtual Task<Result<ScheduleItem>> addNewTasks(TasksParams params) = 0;
  virtual Task<Result<TaskResponseModel>> updateTasks(UpdateTasksParams params) = 0;
  virtual Task<Result<ScheduleItem>> addNewExams(ExamsParams params) = 0;
  virtual Task<Result<ExamsResponseModel>> updateExams(ExamsUpdateParams params) = 0;
  virtual Task<Result<ScheduleItem>> addNewHoliday(HolidayParams params) = 0;
  virtual Task<Result<HolidayUpdateResponseModel>> updateHoliday(UpdateHolidayParams params) = 0;
  virtual Task<Result<ScheduleItem>> addNewXtra(XtraParams params) = 0;
  virtual Task<Result<bool>> updateXtra(UpdateXtraParams params) = 0;
  virtual Task<Result<bool>> deleteSchedule(DeleteScheduleParams params) = 0;
};

class BottomSheetCreateRepositoryImpl final : public IBottomSheetCreateRepository {
 public:
  explicit BottomSheetCreateRepositoryImpl(std::shared_ptr<IBottomSheetCreateRemoteDataSource> remote)
      : remote_(std::move(remote)) {}

  Task<Result<ScheduleItem>> addNewClass(CustomClassParams params) override;
  Task<Result<CreateResponseModel>> updateClass(UpdateClassParams params) override;
  Task<Result<ScheduleItem>> addNewTasks(TasksParams params) override;
  Task<Result<TaskResponseModel>> updateTasks(UpdateTasksParams params) override;
  Task<Result<ScheduleItem>> addNewExams(ExamsParams params) override;
  Task<Result<ExamsResponseModel>> updateExams(ExamsUpdateParams params) override;
  Task<Result<ScheduleItem>> addNewHoliday(HolidayParams params) override;
  Task<Result<HolidayUpdateResponseModel>> updateHoliday(UpdateHolidayParams params) override;
  Task<Result<ScheduleItem>> addNewXtra(XtraParams params) override;
  Task<Result<bool>> updateXtra(UpdateXtraParams params) override;
  Task<Result<bool>> deleteSchedule(DeleteScheduleParams params) override;

 private:
  // Shared ownership keeps the data source alive as long as this repository lives. Forwarding
  // doesn't copy the pointer into the returned task.
  std::shared_ptr<IBottomSheetCreateRemoteDataSource> remote_;
};

}  // namespace plannora
