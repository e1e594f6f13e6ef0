#pragma once
// TasksPageCubit: the task list. Filters "Upcoming" (`current`, the start), "Past" and
// "Overdue" with their tab indexes, a subject filter, 5 entries a page; Overdue is grouped by
// groupOverdueSchedules, Upcoming by taskScheduleGroupedItems, Past by groupPastSchedules.
// Reloads half a second after a saved task (or any entry) is announced.
//
// Ticking (onToggleTaskComplete): isTogglingComplete is shown (the screen's veil) while the
// completed or incompleted request runs; on success page 1 of the selected filter is reloaded
// before the veil goes; a failure only removes the veil.
// Completing all (markAllAsCompleted): every entry of every group loaded for the selected
// filter in one request, then page 1 again; nothing to complete or a failure changes nothing.
//
//   auto cubit = TasksPageCubit::create({.useCase = ..., .completeTask = ..., ...});
//   cubit->getTasksList();
//   cubit->onToggleTaskComplete(task);
//
// Lifetime: registered by TasksPageDependencies; close() before dropping. Threading: UI loop.
#include <memory>

#include "lib/features/activity_lists/activity_list_cubit.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"
#include "lib/services/global_use_cases.h"

namespace plannora {

class TasksPageCubit final : public ActivityListCubit {
 public:
  struct Collaborators {
    std::shared_ptr<GetTasksActivitiesListUseCase> useCase;
    std::shared_ptr<CompleteTask> completeTask;
    std::shared_ptr<InCompleteTask> inCompleteTask;
    std::shared_ptr<MarkAllCompleted> markAllCompleted;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdates;
    std::shared_ptr<UsersSubjectsListNotifier> subjects;
  };
  static std::shared_ptr<TasksPageCubit> create(Collaborators c);
  TasksPageCubit(Config config, Collaborators c);

  void getTasksList(int page = 1) { loadList(page); }
  void onToggleTaskComplete(const ScheduleItem& item);
  void markAllAsCompleted();

 private:
  Task<void> toggle(ScheduleItem item);
  Task<void> completeAll(std::vector<std::string> ids);

  Collaborators c_;
};

}  // namespace plannora
