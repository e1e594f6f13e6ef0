#pragma once
// TaskDetailsScreenCubit: the state of the task details page. It keeps a working copy of the
// shown occurrence whose `percentage` is on a 0 .. 100 scale (the server sends a fraction, the
// cubit multiplies it by 100 when it takes an occurrence over), completes and reopens the task,
// saves its progress, spreads the progress over the subtasks and reloads the occurrence from
// the calendar (anchor -3 .. +3 days).
//
// A progress change keeps the task's time of day: the update says whether the task has one
// as the task itself does, so the server never turns a timed task into an all-day one.
// Only the newest reload applies (a generation counter); an answer that a newer reload has
// overtaken is dropped.
//
// Lifetime: registered by TaskDetailsScreenDependencies under the page's tag and closed with
// it; its requests run in its task scope and stop on close. Threading: UI loop only.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lib/entries/entry_response_models.h"
#include "lib/entries/task_params.h"
#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/features/details/services/subtask_services.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class TaskDetailsStateEnum { inProgress, success, failure, markCompleteInProgress, markInCompleteInProgress, none };

enum class SubtaskActionEnum { delete_, add, update };

// What the subtask form hands back after a save or delete.
struct SubtaskActionModel {
  SubtaskItemModel subtask;
  SubtaskActionEnum action = SubtaskActionEnum::update;
};

struct TaskDetailsScreenState {
  ScheduleItem subjectItem = ScheduleItem::empty;
  TaskDetailsStateEnum stateEnum = TaskDetailsStateEnum::none;
  bool isRefreshingOccurrence = false;
  std::set<std::string> loadingSubtaskIds;

  // A field not given keeps its value.
  struct Changes {
    std::optional<ScheduleItem> subjectItem;
    std::optional<TaskDetailsStateEnum> stateEnum;
    std::optional<bool> isRefreshingOccurrence;
    std::optional<std::set<std::string>> loadingSubtaskIds;
  };
  TaskDetailsScreenState copyWith(const Changes& c) const;
  // Also compares what ScheduleItem's own equality leaves out but this page shows: the
  // subtasks of the occurrence and of its series, and the overdue flag.
  bool operator==(const TaskDetailsScreenState& other) const;
};

// The first floor(p / 100 x n) subtasks completed, the rest open, in list order.
std::vector<SubtaskItemModel> resyncSubtasksToPercentage(const std::vector<SubtaskItemModel>& subtasks, double percent);
// The completed share of `subtasks` x 100 (not rounded); `current` for an empty list.
double subtaskCompletionPercentage(const std::vector<SubtaskItemModel>& subtasks, double current);
// The body of a subtask completion save.
SubtaskUploadParams subtaskUploadParams(const SubtaskItemModel& subtask);
// The update a progress change sends: only this occurrence, the percentage as a whole number.
UpdateTasksParams progressUpdateParams(const ScheduleItem& task, double percent, const std::string& childId);

class TaskDetailsScreenCubit final : public Cubit<TaskDetailsScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<CalendarEventsDataModel, CalendarPageParam>> getCalendarData;
    std::shared_ptr<IUseCase<TaskResponseModel, UpdateTasksParams>> updateTasks;
    std::shared_ptr<IUseCase<bool, std::string>> completeTask;
    std::shared_ptr<IUseCase<bool, std::string>> inCompleteTask;
    std::shared_ptr<IUseCase<SaveSubTaskModel, SubtaskUploadParams>> editSubtask;
    // Optional app-wide signals.
    std::shared_ptr<RefreshNotifyModel> refresh;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;
    std::shared_ptr<RefreshProfileNotifier> refreshProfile;
    std::shared_ptr<SettingsDataNotifier> settings;
  };
  explicit TaskDetailsScreenCubit(Deps deps) : Cubit(TaskDetailsScreenState{}), deps_(std::move(deps)) {}

  // The user's "task_confetti" setting.
  bool playConfetti() const;

  void onScheduleItem(const ScheduleItem& item);
  void updateInitialPercentage(double percent);
  void updatePercentage(double percent, const std::string& childId);
  void markTaskAsComplete();
  void markTaskAsInComplete();
  void toggleSubtaskCompletion(SubtaskItemModel subtask);
  void updateSubtask(const SubtaskActionModel& action);

 private:
  Task<void> refreshScheduleItem(ScheduleItem item, int generation);
  Task<void> setCompleted(bool completed);
  Task<void> savePercentage(double percent, std::string childId, std::vector<SubtaskItemModel> before,
                            std::vector<SubtaskItemModel> after);
  Task<void> persistSubtaskCompletionChanges(std::vector<SubtaskItemModel> before, std::vector<SubtaskItemModel> after);
  Task<void> toggle(SubtaskItemModel subtask);
  Task<void> syncParentCompletionWithSubtasks(std::vector<SubtaskItemModel> subtasks);
  void updateListing();
  ScheduleItem item() const { return state().subjectItem; }

  Deps deps_;
  int generation_ = 0;
};

}  // namespace plannora
