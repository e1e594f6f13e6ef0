/*
 * Holds the shown task occurrence and keeps its percentage, its subtasks' ticks and its completed
 * flag in step with each other and with the server. Calls that need the server emit a first state
 * at once and launch a coroutine; the state can change while a request is pending, so the
 * coroutines read item() again after a wait. Progress flows down to the subtasks through
 * resyncSubtasksToPercentage, while a ticked, edited or deleted subtask flows up through
 * updateSubtask and syncParentCompletionWithSubtasks. Both directions can end in setCompleted, and
 * changes are announced through updateListing.
 */
#include "lib/features/details/task_details_screen_cubit.h"

#include <algorithm>
#include <cmath>

#include "lib/entries/entry_save.h"
#include "lib/features/details/details_reload.h"

namespace plannora {

namespace {

// Compares the occurrence's own list first, then the list of its series. A missing series equals
// only another missing series, so the pointers are tested before they are dereferenced.
bool sameSubtasks(const ScheduleItem& a, const ScheduleItem& b) {
  if (a.subtasks != b.subtasks) return false;
  const auto& sa = a.userSchedule;
  const auto& sb = b.userSchedule;
  if (!sa || !sb) return !sa == !sb;
  return sa->subtasks == sb->subtasks;
}

// Turns the server's fraction into the page's scale, 0.25 into 25. Apply it exactly once to an
// item from outside: on an item already taken from the state it would turn 25 into 2500.
ScheduleItem scaledUp(const ScheduleItem& occurrence) { return occurrence.copyWith({.percentage = occurrence.percentage * 100}); }

}  // namespace

TaskDetailsScreenState TaskDetailsScreenState::copyWith(const Changes& c) const {
  // An empty set given for loadingSubtaskIds is still a value, so it clears the ids; only an
  // absent optional keeps the old ones.
  return {.subjectItem = c.subjectItem.value_or(subjectItem),
          .stateEnum = c.stateEnum.value_or(stateEnum),
          .isRefreshingOccurrence = c.isRefreshingOccurrence.value_or(isRefreshingOccurrence),
          .loadingSubtaskIds = c.loadingSubtaskIds.value_or(loadingSubtaskIds)};
}

bool TaskDetailsScreenState::operator==(const TaskDetailsScreenState& o) const {
  return subjectItem == o.subjectItem && sameSubtasks(subjectItem, o.subjectItem) &&
         subjectItem.overDue == o.subjectItem.overDue && subjectItem.percentage == o.subjectItem.percentage &&
         stateEnum == o.stateEnum && isRefreshingOccurrence == o.isRefreshingOccurrence &&
         loadingSubtaskIds == o.loadingSubtaskIds;
}

std::vector<SubtaskItemModel> resyncSubtasksToPercentage(const std::vector<SubtaskItemModel>& subtasks, double percent) {
  if (subtasks.empty()) return subtasks;
  const auto n = static_cast<long>(subtasks.size());
  // Rounding down means a subtask is ticked only once its full share is reached: 60 % of four
  // gives 2.4, so 2. The clamp handles percentages outside the scale: 130 % of four gives 5 and
  // becomes 4, -5 % gives -1 and becomes 0.
  const long k = std::clamp(static_cast<long>(std::floor(percent / 100.0 * static_cast<double>(n))), 0L, n);
  std::vector<SubtaskItemModel> out;
  out.reserve(subtasks.size());
  // Ticks are assigned by position alone, so earlier individual ticks are overwritten: ".x.x" at
  // 25 % becomes "x...". Order and length stay the same, which persistSubtaskCompletionChanges
  // relies on.
  for (long i = 0; i < n; ++i) out.push_back(subtasks[i].copyWith({.completed = i < k}));
  return out;
}

double subtaskCompletionPercentage(const std::vector<SubtaskItemModel>& subtasks, double current) {
  if (subtasks.empty()) return current;
  const auto done = std::count_if(subtasks.begin(), subtasks.end(), [](const SubtaskItemModel& s) { return s.completed; });
  // Both counts are converted before dividing, as an integer division would turn one of three into
  // 0 instead of 33.33.
  return static_cast<double>(done) / static_cast<double>(subtasks.size()) * 100.0;
}

SubtaskUploadParams subtaskUploadParams(const SubtaskItemModel& subtask) {
  // The due date sent is the subtask's end time, not its start.
  return {.title = subtask.title,
          .dueDate = subtask.endTime.toIso8601String(),
          .percentage = subtask.percentage,
          .type = subtask.type,
          .id = subtask.id,
          .completed = subtask.completed};
}

UpdateTasksParams progressUpdateParams(const ScheduleItem& task, double percent, const std::string& childId) {
  UpdateTasksParams params;
  params.id = task.id;
  params.subjectId = task.subjectId;
  params.title = task.metaData.title;
  params.description = task.metaData.description;
  // A task without a type leaves taskType unset instead of sending a name for "none".
  if (task.metaData.type != AllScheduleTaskType::none) params.taskType = std::string(wireString(task.metaData.type));
  // The update needs a concrete occurrence kind, so "none" is sent as a one-time task.
  params.occurrence = task.occurrenceModel.value == GeneralOccurrenceListEnum::none ? GeneralOccurrenceListEnum::once
                                                                                    : task.occurrenceModel.value;
  // Rounds to the nearest whole number, so 33.6 is sent as "34"; the state keeps the unrounded
  // value.
  params.percentage = std::to_string(static_cast<long>(std::lround(percent)));
  // The task's own flag: a "false" here would wipe a timed task's time of day on the server.
  params.taskHasTime = task.taskHasTime;
  params.onlyThisEvent = true;
  if (!childId.empty()) params.childId = childId;
  return params;
}

// Without a settings notifier the answer is false.
bool TaskDetailsScreenCubit::playConfetti() const { return deps_.settings && deps_.settings->value().taskConfetti; }

void TaskDetailsScreenCubit::updateListing() {
  ScheduleChangeNotifiers{deps_.scheduleUpdate, deps_.refresh, deps_.calendarRefresh}.announce(
      ScheduleUpdateNotifierEnum::tasks);
}

void TaskDetailsScreenCubit::onScheduleItem(const ScheduleItem& item) {
  // Raised before the new reload is launched, so a reload still waiting for its answer finds its
  // own number outdated and stops.
  const int generation = ++generation_;
  emit(state().copyWith({.subjectItem = scaledUp(item), .isRefreshingOccurrence = true}));
  launch("task details: reload", refreshScheduleItem(item, generation));
}

// The item is taken by value because the coroutine can outlive the caller's reference.
Task<void> TaskDetailsScreenCubit::refreshScheduleItem(ScheduleItem opened, int generation) {
  // The series id is preferred for matching, with the occurrence's own id as the fallback. With
  // neither there is nothing to look for, so the reload ends without a request and only clears the
  // refreshing flag.
  const std::string matchId = opened.scheduleId.empty() ? opened.id : opened.scheduleId;
  if (matchId.empty()) {
    if (generation == generation_) emit(state().copyWith({.isRefreshingOccurrence = false}));
    co_return;
  }
  std::string anchor;
  // The first date that is present wins. For a recurring task the due date comes before the series
  // start, because the start may lie far outside the few days that are loaded around the anchor.
  if (opened.isReoccuring && opened.dueDate && !opened.dueDate->empty()) anchor = *opened.dueDate;
  else if (!opened.reoccuranceStart.empty()) anchor = opened.reoccuranceStart;
  else if (!opened.startTime.empty()) anchor = opened.startTime;
  else if (opened.dueDate && !opened.dueDate->empty()) anchor = *opened.dueDate;
  else anchor = opened.createdAt;
  const CalendarPageParam window = reloadWindow(anchor, 3, 3);
  auto request = deps_.getCalendarData->call(window);
  Result<CalendarEventsDataModel> result = co_await std::move(request);
  // Must come before any emit, the failure one included: clearing the refreshing flag here would
  // hide that the newer reload is still running.
  if (generation != generation_) co_return;  // a newer reload owns the page now
  if (!result) {
    emit(state().copyWith({.isRefreshingOccurrence = false}));
    co_return;
  }
  // Starts from the current state rather than from `opened`, so a change made during the wait
  // survives when the answer holds no match.
  ScheduleItem working = item();
  // A match replaces the whole working copy and is scaled like any server item, but the overdue
  // flag stays as it was when the page was opened.
  if (const ScheduleItem* found = findOccurrence(result->data, opened.id, matchId))
    working = scaledUp(*found).copyWith({.overDue = opened.overDue});
  emit(state().copyWith({.subjectItem = working, .isRefreshingOccurrence = false}));
}

void TaskDetailsScreenCubit::updateInitialPercentage(double percent) {
  // Changes the shown number only: no request is sent, and subtasks and stateEnum stay as they
  // are.
  emit(state().copyWith({.subjectItem = item().copyWith({.percentage = percent})}));
}

void TaskDetailsScreenCubit::markTaskAsComplete() {
  emit(state().copyWith({.stateEnum = TaskDetailsStateEnum::markCompleteInProgress}));
  launch("task details: complete", setCompleted(true));
}

void TaskDetailsScreenCubit::markTaskAsInComplete() {
  emit(state().copyWith({.stateEnum = TaskDetailsStateEnum::markInCompleteInProgress}));
  launch("task details: reopen", setCompleted(false));
}

Task<void> TaskDetailsScreenCubit::setCompleted(bool completed) {
  // Repeats the state set by the two mark methods, because savePercentage and
  // syncParentCompletionWithSubtasks come here without setting it.
  emit(state().copyWith({.stateEnum = completed ? TaskDetailsStateEnum::markCompleteInProgress
                                                : TaskDetailsStateEnum::markInCompleteInProgress}));
  const std::vector<SubtaskItemModel> before = item().subtasks;
  // Completing ticks the whole list and reopening clears it. After a progress change to 100 the
  // list is already ticked, so both lists agree and no subtask is saved a second time.
  const std::vector<SubtaskItemModel> after = resyncSubtasksToPercentage(before, completed ? 100 : 0);
  auto& useCase = completed ? deps_.completeTask : deps_.inCompleteTask;
  const std::string id = item().id;
  auto request = useCase->call(id);
  Result<bool> result = co_await std::move(request);
  // A refusal leaves the item untouched; subtasks are saved only after the server has accepted the
  // change of the task.
  if (!result) {
    emit(state().copyWith({.stateEnum = TaskDetailsStateEnum::failure}));
    co_return;
  }
  co_await persistSubtaskCompletionChanges(before, after);
  updateListing();
  if (deps_.refreshProfile) {
    // A pulse: the value ends at false, so the next completion or reopening can raise it again.
    deps_.refreshProfile->setValue(true);
    deps_.refreshProfile->setValue(false);
  }
  emit(state().copyWith(
      {.subjectItem = item().copyWith({.completed = completed, .percentage = completed ? 100.0 : 0.0, .subtasks = after}),
       .stateEnum = TaskDetailsStateEnum::success}));
}

Task<void> TaskDetailsScreenCubit::persistSubtaskCompletionChanges(std::vector<SubtaskItemModel> before,
                                                                  std::vector<SubtaskItemModel> after) {
  // Pairs the lists by index, so both must hold the same subtasks in the same order. Going from
  // "xx" to "x." sends one save, for the second subtask; the saves run one after another.
  for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
    if (before[i].completed == after[i].completed) continue;
    const SubtaskUploadParams params = subtaskUploadParams(after[i]);
    auto request = deps_.editSubtask->call(params);
    (void)co_await std::move(request);  // a failed save is not reported: the list shows the change
  }
}

void TaskDetailsScreenCubit::updatePercentage(double percent, const std::string& childId) {
  // Has to be read before the emit below, after which item() already carries the new ticks and no
  // difference would be left to save.
  std::vector<SubtaskItemModel> before = item().subtasks;
  std::vector<SubtaskItemModel> after = resyncSubtasksToPercentage(before, percent);
  emit(state().copyWith({.subjectItem = item().copyWith({.percentage = percent, .subtasks = after}),
                         .stateEnum = TaskDetailsStateEnum::inProgress}));
  launch("task details: progress", savePercentage(percent, childId, std::move(before), std::move(after)));
}

Task<void> TaskDetailsScreenCubit::savePercentage(double percent, std::string childId, std::vector<SubtaskItemModel> before,
                                                  std::vector<SubtaskItemModel> after) {
  const UpdateTasksParams params = progressUpdateParams(item(), percent, childId);
  auto request = deps_.updateTasks->call(params);
  Result<TaskResponseModel> result = co_await std::move(request);
  // The new progress is already on the page and stays there; the subtask saves and the completion
  // are skipped.
  if (!result) {
    emit(state().copyWith({.stateEnum = TaskDetailsStateEnum::failure}));
    co_return;
  }
  co_await persistSubtaskCompletionChanges(before, after);
  updateListing();
  // setCompleted emits the final state itself, success or failure, so nothing is emitted after it.
  if (percent >= 100 && !item().completed) {
    co_await setCompleted(true);
    co_return;
  }
  // Calls the reopen request directly, since setCompleted(false) would also set the percentage to
  // 0 and clear the subtasks. A completed task moved to 99 must keep its 99.
  if (percent < 100 && item().completed) {
    const std::string id = item().id;
    auto reopen = deps_.inCompleteTask->call(id);
    Result<bool> reopened = co_await std::move(reopen);
    if (reopened) emit(state().copyWith({.subjectItem = item().copyWith({.completed = false}), .stateEnum = TaskDetailsStateEnum::success}));
    else emit(state().copyWith({.stateEnum = TaskDetailsStateEnum::success}));
    co_return;
  }
  emit(state().copyWith({.stateEnum = TaskDetailsStateEnum::success}));
}

void TaskDetailsScreenCubit::toggleSubtaskCompletion(SubtaskItemModel subtask) {
  auto ids = state().loadingSubtaskIds;
  ids.insert(subtask.id);
  emit(state().copyWith({.loadingSubtaskIds = ids}));
  launch("task details: subtask tick", toggle(subtask));
}

Task<void> TaskDetailsScreenCubit::toggle(SubtaskItemModel subtask) {
  SubtaskItemModel flipped = subtask.copyWith({.completed = !subtask.completed});
  const SubtaskUploadParams params = subtaskUploadParams(flipped);
  auto request = deps_.editSubtask->call(params);
  (void)co_await std::move(request);
  // Goes through the same path as an edit from the subtask form, which also updates the share and
  // the task's completion.
  updateSubtask({.subtask = flipped, .action = SubtaskActionEnum::update});
  // Read again after the wait, because other subtasks may have started or finished loading
  // meanwhile; writing back an older set would lose that.
  auto ids = state().loadingSubtaskIds;
  ids.erase(subtask.id);
  emit(state().copyWith({.loadingSubtaskIds = ids}));
}

void TaskDetailsScreenCubit::updateSubtask(const SubtaskActionModel& action) {
  const SubtaskItemModel& s = action.subtask;
  // Owned subtasks live on the occurrence and shared ones on its series. For any other type the
  // item stays as it is and only the announcement is made.
  if (s.type == SubTasksTypes::owned || s.type == SubTasksTypes::shared) {
    const bool owned = s.type == SubTasksTypes::owned;
    const ScheduleItem working = item();
    std::vector<SubtaskItemModel> list =
        owned ? working.subtasks : (working.userSchedule ? working.userSchedule->subtasks : std::vector<SubtaskItemModel>{});
    if (action.action == SubtaskActionEnum::delete_) {
      std::erase_if(list, [&](const SubtaskItemModel& x) { return x.id == s.id; });
    } else {
      auto it = std::find_if(list.begin(), list.end(), [&](const SubtaskItemModel& x) { return x.id == s.id; });
      // Add and update are handled alike: a known id is replaced, an unknown one appended, so
      // adding the same subtask twice leaves one entry.
      if (it != list.end()) *it = s;
      else list.push_back(s);
      std::stable_sort(list.begin(), list.end(),
                       [](const SubtaskItemModel& a, const SubtaskItemModel& b) { return a.startTime < b.startTime; });
    }
    // Counts only the list that was edited, owned or shared. Deleting the last subtask leaves the
    // percentage as it was.
    const double percent = subtaskCompletionPercentage(list, working.percentage);
    if (owned) {
      emit(state().copyWith({.subjectItem = working.copyWith({.percentage = percent, .subtasks = list})}));
    } else {
      std::shared_ptr<const ScheduleItem> series;
      // The series is held as a pointer to const and may be shared with other copies of the item,
      // so a changed copy is built instead of editing it in place.
      if (working.userSchedule) series = std::make_shared<const ScheduleItem>(working.userSchedule->copyWith({.subtasks = list}));
      ScheduleItem next = working.copyWith({.percentage = percent});
      next.userSchedule = series;
      emit(state().copyWith({.subjectItem = next}));
    }
    launch("task details: follow subtasks", syncParentCompletionWithSubtasks(list));
  }
  updateListing();
}

Task<void> TaskDetailsScreenCubit::syncParentCompletionWithSubtasks(std::vector<SubtaskItemModel> subtasks) {
  // Needed because all_of is true for an empty list: deleting the last subtask would otherwise
  // complete the task.
  if (subtasks.empty()) co_return;
  const bool allDone = std::all_of(subtasks.begin(), subtasks.end(), [](const SubtaskItemModel& s) { return s.completed; });
  if (allDone && !item().completed) {
    co_await setCompleted(true);
  } else if (!allDone && item().completed) {
    const std::string id = item().id;
    auto request = deps_.inCompleteTask->call(id);
    Result<bool> result = co_await std::move(request);
    if (!result) co_return;
    updateListing();
    emit(state().copyWith({.subjectItem = item().copyWith({.completed = false})}));
  }
}

}  // namespace plannora
