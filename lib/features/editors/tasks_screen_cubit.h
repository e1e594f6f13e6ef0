#pragma once
// TasksScreenCubit: the form that creates a task (the task tab of the new-entry sheet).
//
//   reset()                     empties the form (keeps the subject list and settings) and
//                               drops any save still in flight
//   onOccurChangeListener       "Once" clears the weekdays, the repeat type and month day
//   onRepeatingSettingsSaved    copies the repeat panel's chosen set into the form
//   onSubmit(formKey)           validates, builds the request and creates the task
//
// Overlapping saves: while one is running (isButtonPressed) another onSubmit does nothing, and
// every submit or reset raises a generation so a late answer from an earlier one is dropped.
//
// Lifetime: registered by the form's dependency scope; closed (with its text controllers)
// when the scope is disposed. Work in flight emits nothing after close. Threading: UI loop.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/entries/task_params.h"
#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"
#include "lib/features/editors/task_form_rules.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct TasksScreenState {
  CustomSubjectModel selectedSubject = CustomSubjectModel::empty;
  TasksTypeModel selectTaskType = noneTasksType();
  GeneralOccurrenceModel selectedOccurs = onceOccurrence();
  std::vector<CustomSubjectModel> allSubjects;
  GlobalSettingsData settingsData = GlobalSettingsData::makeEmpty();
  std::vector<DayOfWeekModel> selectedDays;
  std::optional<DateTime> selectedDueDate;
  std::optional<DateTime> selectedDueTime;  // only its time of day counts
  std::optional<TimeOfDay> repeatingStartTime;
  std::optional<TimeOfDay> repeatingEndTime;
  bool isButtonPressed = false;
  bool hasError = false;
  std::string errorMessage;
  bool isFormSubmitted = false;
  bool hasAttemptedSubmit = false;
  std::optional<DateTime> reocurranceStart;
  std::optional<DateTime> reocurranceEnd;
  RepeatingTypeModel selectedRepeatingType = repeatingTypeList().front();
  int selectedMonthDay = DateTime::now().day();
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  std::optional<RepeatSettingBottomSheetState> lastRepeatSheetState;
  std::optional<ScheduleItem> savedItem;

  // A field left out keeps its value, except hasError (false) and errorMessage (empty): an
  // emission that does not name them clears the error.
  struct Changes {
    std::optional<CustomSubjectModel> selectedSubject;
    std::optional<TasksTypeModel> selectTaskType;
    std::optional<GeneralOccurrenceModel> selectedOccurs;
    std::optional<std::vector<CustomSubjectModel>> allSubjects;
    std::optional<GlobalSettingsData> settingsData;
    std::optional<std::vector<DayOfWeekModel>> selectedDays;
    std::optional<std::optional<DateTime>> selectedDueDate;
    std::optional<std::optional<DateTime>> selectedDueTime;
    std::optional<std::optional<TimeOfDay>> repeatingStartTime;
    std::optional<std::optional<TimeOfDay>> repeatingEndTime;
    std::optional<bool> isButtonPressed;
    std::optional<bool> hasError;
    std::optional<std::string> errorMessage;
    std::optional<bool> isFormSubmitted;
    std::optional<bool> hasAttemptedSubmit;
    std::optional<std::optional<DateTime>> reocurranceStart;
    std::optional<std::optional<DateTime>> reocurranceEnd;
    std::optional<RepeatingTypeModel> selectedRepeatingType;
    std::optional<int> selectedMonthDay;
    std::optional<TimeFormatEnum> timeFormat;
    std::optional<std::optional<RepeatSettingBottomSheetState>> lastRepeatSheetState;
    std::optional<std::optional<ScheduleItem>> savedItem;
  };
  TasksScreenState copyWith(const Changes& c) const;
  bool operator==(const TasksScreenState&) const = default;
};

class TasksScreenCubit final : public Cubit<TasksScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ScheduleItem, TasksParams>> addTasks;
    std::shared_ptr<IUseCase<TimeFormatEnum, NoParams>> getTimeFormat;  // optional
    std::shared_ptr<PendingQuickCaptureTitleNotifier> pendingTitle;     // optional
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;             // optional
    std::shared_ptr<RefreshNotifyModel> refresh;                        // optional
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;        // optional
  };
  explicit TasksScreenCubit(Deps deps) : Cubit(TasksScreenState{}), deps_(std::move(deps)) {}

  ui::TextEditingController titleController;
  ui::TextEditingController descriptionController;

  void onInit();
  void reset();
  void clear();
  void setSettingsData(const GlobalSettingsData& data);
  void setSubjectsList(const std::vector<SubjectModel>& subjects);
  void onSubjectChangeListener(const CustomSubjectModel& subject);
  void onTaskTypeChangeListener(const TasksTypeModel& type);
  void onDateChangeListener(const DateTime& date);
  void onEndTimeChangeListener(const DateTime& time);
  void onOccurChangeListener(const GeneralOccurrenceModel& occurs);
  void onRepeatingSettingsSaved(const RepeatSettingBottomSheetState& panel);
  bool isOccurNotSelected() const { return state().selectedOccurs == emptyOccurrence(); }
  std::optional<DateTime> combinedDateTime() const;
  bool validateForm(ui::GlobalKey<ui::FormState>& formKey);
  void onSubmit(ui::GlobalKey<ui::FormState>& formKey);

  // The request a submit would send now (what onSubmit builds after validation).
  TasksParams buildParams() const;
  int submitGeneration() const { return generation_; }

 private:
  Task<void> send(TasksParams params, int generation);

  Deps deps_;
  int generation_ = 0;
};

}  // namespace plannora
