#pragma once
// The activity lists' use cases: each forwards its parameters to the one repository operation
// of the same meaning and returns its Result unchanged. The task list reads its pages through
// the global GetTasksActivitiesListUseCase (lib/services/global_use_cases.h).
//
//   GetClassActivitiesListUseCase classes(repository);
//   GetClassesListParams params{.order = "present"};
//   auto page = co_await classes.call(params);
//
// Lifetime: registered by ActivitiesDependencies (lists) and TasksPageDependencies (ticks).
// Threading: the loop. The parameters must stay alive until the call's task is awaited.
#include <memory>
#include <string>
#include <vector>

#include "lib/features/activity_lists/services/activities_screen_repository.h"
#include "lib/model/core/use_case.h"

namespace plannora {

template <class R, class P, Task<Result<R>> (IActivitiesScreenRepository::*Operation)(P)>
class ActivitiesUseCase final : public IUseCase<R, P> {
 public:
  explicit ActivitiesUseCase(std::shared_ptr<IActivitiesScreenRepository> repository)
      : repository_(std::move(repository)) {}

  Task<Result<R>> call(P params) override {
    Task<Result<R>> operation = ((*repository_).*Operation)(params);
    co_return co_await std::move(operation);
  }

 private:
  std::shared_ptr<IActivitiesScreenRepository> repository_;
};

using GetClassActivitiesListUseCase = ActivitiesUseCase<ActivitiesModel, GetClassesListParams,
                                                        &IActivitiesScreenRepository::getClassActivityList>;
using GetExamsActivitiesListUseCase = ActivitiesUseCase<ActivitiesModel, GetActivitiesExamsListParams,
                                                        &IActivitiesScreenRepository::getActivitiesExamList>;
using GetHolidayActivitiesListUseCase = ActivitiesUseCase<ActivitiesModel, GetActivitiesHolidayListParams,
                                                          &IActivitiesScreenRepository::getActivitiesHolidayList>;
using GetXtraActivitiesListUseCase = ActivitiesUseCase<ActivitiesModel, GetActivitiesXtraListParams,
                                                       &IActivitiesScreenRepository::getActivitiesXtraList>;
using CompleteTask = ActivitiesUseCase<bool, std::string, &IActivitiesScreenRepository::completeTask>;
using InCompleteTask = ActivitiesUseCase<bool, std::string, &IActivitiesScreenRepository::incompleteTask>;
using MarkAllCompleted = ActivitiesUseCase<bool, std::vector<std::string>, &IActivitiesScreenRepository::markAllAsCompleted>;

}  // namespace plannora
