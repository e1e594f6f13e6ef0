#pragma once
// The entry use cases: each forwards its parameters to the repository operation of the same
// meaning and returns its Result unchanged.
//
//   AddCustomClassUseCase addClass(repository);
//   Result<ScheduleItem> created = co_await addClass.call(params);
//
// Lifetime: registered by the scopes of the editors that use them. Threading: the loop. The
// parameters are copied into the call, so a caller may pass a temporary.
#include <memory>

#include "lib/entries/bottom_sheet_create_repository.h"
#include "lib/model/core/use_case.h"

namespace plannora {

template <class R, class P, Task<Result<R>> (IBottomSheetCreateRepository::*Operation)(P)>
class EntryUseCase final : public IUseCase<R, P> {
 public:
  explicit EntryUseCase(std::shared_ptr<IBottomSheetCreateRepository> repository) : repository_(std::move(repository)) {}

  Task<Result<R>> call(P params) override {
    Task<Result<R>> operation = ((*repository_).*Operation)(params);
    co_return co_await std::move(operation);
  }

 private:
  std::shared_ptr<IBottomSheetCreateRepository> repository_;
};

using AddCustomClassUseCase = EntryUseCase<ScheduleItem, CustomClassParams, &IBottomSheetCreateRepository::addNewClass>;
using UpdateClassUseCase = EntryUseCase<CreateResponseModel, UpdateClassParams, &IBottomSheetCreateRepository::updateClass>;
using AddTasksUseCase = EntryUseCase<ScheduleItem, TasksParams, &IBottomSheetCreateRepository::addNewTasks>;
using UpdateTasksUseCase = EntryUseCase<TaskResponseModel, UpdateTasksParams, &IBottomSheetCreateRepository::updateTasks>;
using AddExamsUseCase = EntryUseCase<ScheduleItem, ExamsParams, &IBottomSheetCreateRepository::addNewExams>;
using UpdateExamsUseCase = EntryUseCase<ExamsResponseModel, ExamsUpdateParams, &IBottomSheetCreateRepository::updateExams>;
using AddHolidayUseCase = EntryUseCase<ScheduleItem, HolidayParams, &IBottomSheetCreateRepository::addNewHoliday>;
using UpdateHolidayUseCase = EntryUseCase<HolidayUpdateResponseModel, UpdateHolidayParams, &IBottomSheetCreateRepository::updateHoliday>;
using AddXtraUseCase = EntryUseCase<ScheduleItem, XtraParams, &IBottomSheetCreateRepository::addNewXtra>;
using UpdateXtraUseCase = EntryUseCase<bool, UpdateXtraParams, &IBottomSheetCreateRepository::updateXtra>;
using DeleteScheduleUsecase = EntryUseCase<bool, DeleteScheduleParams, &IBottomSheetCreateRepository::deleteSchedule>;

}  // namespace plannora
