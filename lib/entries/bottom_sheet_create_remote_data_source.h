#pragma once
// IBottomSheetCreateRemoteDataSource / BottomSheetCreateRemoteDataSourceImpl: the requests that
// create, update and delete entries of every kind, through the HTTP wrapper.
//
// Creates POST "/user-schedule". A class, task or extra-activity update and every delete go to
// one occurrence ("/user-calendar/{id}") when onlyThisEvent is set and to the whole series
// ("/user-schedule/{id}") otherwise; the caller picks the matching id. Exams and holidays happen
// once, so their update always patches "/user-calendar/{id}".
//
// Answers: a wrapper failure passes unchanged; no body is ServerFailure "Something went wrong";
// a body whose "success" is false is a ServerFailure with its "message" (a refused change is
// never reported as done); a create without an entry under "data" fails, the exam create too.
// A body that does not read fails as ServerFailure with the reader's text. Never throws.
//
// Lifetime: shared by the repository of the scope that registers it. Threading: the loop.
#include <memory>

#include "lib/entries/class_params.h"
#include "lib/entries/delete_schedule_params.h"
#include "lib/entries/entry_response_models.h"
#include "lib/entries/exam_params.h"
#include "lib/entries/holiday_params.h"
#include "lib/entries/task_params.h"
#include "lib/entries/xtra_params.h"
#include "lib/model/core/failure.h"
#include "lib/model/records/schedule_item.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/task.h"

namespace plannora {

class IBottomSheetCreateRemoteDataSource {
 public:
  virtual ~IBottomSheetCreateRemoteDataSource() = default;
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

// The path of a change to one occurrence or to the whole series.
APIModel entryScopePath(const std::string& id, bool onlyThisEvent);

class BottomSheetCreateRemoteDataSourceImpl final : public IBottomSheetCreateRemoteDataSource {
 public:
  explicit BottomSheetCreateRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}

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
  // POSTs a create and reads the entry under "data".
  Task<Result<ScheduleItem>> create(APIModel endpoint, boost::json::object body, boost::json::object query);
  // PATCHes and hands back the answer's body once it is known to be an accepted change.
  Task<Result<boost::json::value>> patch(APIModel endpoint, boost::json::object body, boost::json::object query);

  std::shared_ptr<IDioWrapper> wrapper_;
};

}  // namespace plannora
