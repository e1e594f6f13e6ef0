#pragma once
// ExamsPageCubit: the exam list. Filters "Upcoming" (`current`, the start) and "Past", a
// subject filter, 10 entries a page; Upcoming is grouped by groupSchedules, Past by
// groupPastSchedules. Reloads at once when a saved exam (or any entry) is announced.
//
//   auto cubit = ExamsPageCubit::create({.useCase = ..., .scheduleUpdates = ..., .subjects = ...});
//   cubit->getExamsList();
//
// Lifetime: registered by ExamsPageDependencies; close() before dropping. Threading: UI loop.
#include <memory>

#include "lib/features/activity_lists/activity_list_cubit.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"

namespace plannora {

class ExamsPageCubit final : public ActivityListCubit {
 public:
  struct Collaborators {
    std::shared_ptr<GetExamsActivitiesListUseCase> useCase;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdates;
    std::shared_ptr<UsersSubjectsListNotifier> subjects;
  };
  static std::shared_ptr<ExamsPageCubit> create(Collaborators c);
  using ActivityListCubit::ActivityListCubit;

  void getExamsList(int page = 1) { loadList(page); }
};

}  // namespace plannora
