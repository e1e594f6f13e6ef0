#include "lib/entries/bottom_sheet_create_repository.h"

#include <exception>

namespace plannora {

namespace {

// The data source's Result; an exception (an answer that does not read) becomes ServerFailure.
template <class T>
Task<Result<T>> guarded(Task<Result<T>> call) {
  try {
    co_return co_await std::move(call);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(ServerFailure(e.what())));
  }
}

}  // namespace

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewClass(CustomClassParams params) {
  Task<Result<ScheduleItem>> call = remote_->addNewClass(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<CreateResponseModel>> BottomSheetCreateRepositoryImpl::updateClass(UpdateClassParams params) {
  Task<Result<CreateResponseModel>> call = remote_->updateClass(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewTasks(TasksParams params) {
  Task<Result<ScheduleItem>> call = remote_->addNewTasks(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<TaskResponseModel>> BottomSheetCreateRepositoryImpl::updateTasks(UpdateTasksParams params) {
  Task<Result<TaskResponseModel>> call = remote_->updateTasks(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewExams(ExamsParams params) {
  Task<Result<ScheduleItem>> call = remote_->addNewExams(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<ExamsResponseModel>> BottomSheetCreateRepositoryImpl::updateExams(ExamsUpdateParams params) {
  Task<Result<ExamsResponseModel>> call = remote_->updateExams(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewHoliday(HolidayParams params) {
  Task<Result<ScheduleItem>> call = remote_->addNewHoliday(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<HolidayUpdateResponseModel>> BottomSheetCreateRepositoryImpl::updateHoliday(UpdateHolidayParams params) {
  Task<Result<HolidayUpdateResponseModel>> call = remote_->updateHoliday(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<ScheduleItem>> BottomSheetCreateRepositoryImpl::addNewXtra(XtraParams params) {
  Task<Result<ScheduleItem>> call = remote_->addNewXtra(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<bool>> BottomSheetCreateRepositoryImpl::updateXtra(UpdateXtraParams params) {
  Task<Result<bool>> call = remote_->updateXtra(std::move(params));
  co_return co_await guarded(std::move(call));
}

Task<Result<bool>> BottomSheetCreateRepositoryImpl::deleteSchedule(DeleteScheduleParams params) {
  Task<Result<bool>> call = remote_->deleteSchedule(std::move(params));
  co_return co_await guarded(std::move(call));
}

}  // namespace plannora
