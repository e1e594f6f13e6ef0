/*
 * Sets up the activity list for tasks and adds the actions that complete them. create() supplies
 * the page loader and the grouping per filter. A tick or a bulk completion sends its request from
 * a launched coroutine and, on success, awaits a reload of page 1, so the new ticks come from the
 * backend and not from a local change.
 */
#include "lib/features/activity_lists/tasks_page_cubit.h"

#include "lib/model/rules/activity_model_extension.h"

namespace plannora {

std::shared_ptr<TasksPageCubit> TasksPageCubit::create(Collaborators c) {
  auto useCase = c.useCase;
  Config config{
      .timeFilters = {TimeFilter::current, TimeFilter::past, TimeFilter::overDue},
      .initialFilter = TimeFilter::current,
      .kind = ScheduleUpdateNotifierEnum::tasks,
      .reloadDelay = std::chrono::milliseconds(500),
      .loadPage = [useCase](TimeFilter filter, std::string subjectId, int page) {
        // The inner lambda captures nothing and takes its values as parameters: a coroutine's
        // frame holds its parameters, while captures stay in the closure object, which may be gone
        // when the coroutine resumes.
        return [](auto useCase, TimeFilter filter, std::string subjectId, int page) -> Task<Result<ActivitiesModel>> {
          const GetActivitiesTasksListParams params{.subjectId = std::move(subjectId), .order = orderOf(filter),
                                                    .page = page, .limit = 5};
          co_return co_await useCase->call(params);
        }(useCase, filter, std::move(subjectId), page);
      },
      .group = [](TimeFilter filter, const std::vector<ScheduleItem>& entries) {
        switch (filter) {
          case TimeFilter::overDue: return groupOverdueSchedules(entries);
          case TimeFilter::current: return taskScheduleGroupedItems(entries);
          default: return groupPastSchedules(entries);
        }
      },
      .scheduleUpdates = c.scheduleUpdates,
      .subjects = c.subjects};
  // The config already holds its own copies of the shared pointers, so c can be moved from now.
  auto cubit = std::make_shared<TasksPageCubit>(std::move(config), std::move(c));
  cubit->start();
  return cubit;
}

TasksPageCubit::TasksPageCubit(Config config, Collaborators c) : ActivityListCubit(std::move(config)), c_(std::move(c)) {}

void TasksPageCubit::onToggleTaskComplete(const ScheduleItem& item) {
  if (isClosed()) return;
  emit(state().copyWith({.isTogglingComplete = true}));
  launch("tick task", toggle(item));
}

// The item is copied into the frame, as the caller's reference may end before the request does.
// Its completed flag is the state before the tick: true sends inCompleteTask, false completeTask.
Task<void> TasksPageCubit::toggle(ScheduleItem item) {
  Task<Result<bool>> request = item.completed ? c_.inCompleteTask->call(item.id) : c_.completeTask->call(item.id);
  Result<bool> done = co_await std::move(request);
  if (isClosed()) co_return;
  if (done) {
    Task<void> reload = loadPage(1);
    co_await std::move(reload);
  }
  emit(state().copyWith({.isTogglingComplete = false}));
}

void TasksPageCubit::markAllAsCompleted() {
  if (isClosed()) return;
  std::vector<std::string> ids;
  // Gathers only what is loaded: with 7 tasks and just the first page of 5 fetched, 5 ids are
  // sent.
  for (const auto& [title, items] : state().selectedGroups())
    for (const ScheduleItem& item : items) ids.push_back(item.id);
  if (ids.empty()) return;
  launch("complete all tasks", completeAll(std::move(ids)));
}

Task<void> TasksPageCubit::completeAll(std::vector<std::string> ids) {
  Task<Result<bool>> request = c_.markAllCompleted->call(ids);
  Result<bool> done = co_await std::move(request);
  if (isClosed() || !done) co_return;
  Task<void> reload = loadPage(1);
  co_await std::move(reload);
}

}  // namespace plannora
