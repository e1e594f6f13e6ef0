/*
 * Hands each entry operation to the remote data source: the by-value parameters are moved into the
 * call of the same name, and the task that comes back is returned untouched. These are plain
 * functions, not coroutines, so a Result is neither awaited nor inspected here, and a failure
 * reaches the caller in the form the data source gave it. The only state is remote_, which must be
 * non-null before the first call.
 */
#include "lib/entries/bottom_sheet_create_repository.h"

namespace plannora {

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewClass(CustomClassParams params) {
  return remote_->addNewClass(std::move(params));
}

Task<Result<CreateResponseModel>> BottomSheetCreateRepositoryImpl::updateClass(UpdateClassParams params) {
  return remote_->updateClass(std::move(params));
}

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewTasks(TasksParams params) {
  return remote_->addNewTasks(std::move(params));
}

Task<Result<TaskResponseModel>> BottomSheetCreateRepositoryImpl::updateTasks(UpdateTasksParams params) {
  return remote_->updateTasks(std::move(params));
}

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewExams(ExamsParams params) {
  return remote_->addNewExams(std::move(params));
}

Task<Result<ExamsResponseModel>> BottomSheetCreateRepositoryImpl::updateExams(ExamsUpdateParams params) {
  return remote_->updateExams(std::move(params));
}

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewHoliday(HolidayParams params) {
  return remote_->addNewHoliday(std::move(params));
}

Task<Result<HolidayUpdateResponseModel>> BottomSheetCreateRepositoryImpl::updateHoliday(UpdateHolidayParams params) {
  return remote_->updateHoliday(std::move(params));
}

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewXtra(XtraParams params) {
  return remote_->addNewXtra(std::move(params));
}

Task<Result<bool>> BottomSheetCreateRepositoryImpl::updateXtra(UpdateXtraParams params) {
  return remote_->updateXtra(std::move(params));
}

// The success value is a bare bool, as for updateXtra, so the caller gets no entry model back.
Task<Result<bool>> BottomSheetCreateRepositoryImpl::deleteSchedule(DeleteScheduleParams params) {
  return remote_->deleteSchedule(std::move(params));
}

}  // namespace plannora
