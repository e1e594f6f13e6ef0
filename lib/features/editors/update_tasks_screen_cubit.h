#pragma once
// UpdateTasksScreenCubit: the form that changes an existing task, one occurrence or the
// whole series (the edit scope chosen before the form opens).
//
//   setArguments(args)          fills the form from the entry, then takes the subject list
//   onRepeatingSettingsSaved    copies the repeat panel's chosen set into the form
//   onSubmit(formKey)           validates and sends the update (see buildParams)
//   onDeleteSchedule()          deletes the occurrence or the series
//
// A series update sends only what changed: weekdays only reordered, a month day or a
// repetition date left on the same day are not sent, so the server keeps its own. A task
// cannot turn from one-off into repeating here. An absent date or time is sent empty, never
// filled in with the current moment. A series on rotation slots ("WEEKLY_V2") saved with its
// weekdays keeps that frequency. While an update or delete is in flight, another one does
// nothing.
//
// Lifetime: registered by the edit route's dependency scope and closed with it; work in
// flight emits nothing after close. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/entries/entry_save.h"
#include "lib/entries/delete_schedule_params.h"
#include "lib/entries/entry_response_models.h"
#include "lib/entries/task_params.h"
#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"
#include "lib/features/editors/task_form_rules.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class UpdateTaskStateEnum { inProgress, success, failure, deleteInProgress, deleted, deleteFailed, none };

struct UpdateTasksScreenState {
  ScheduleItem scheduleItem = ScheduleItem::empty;
  CustomSubjectModel selectedSubject = CustomSubjectModel::empty;
  std::vector<CustomSubjectModel> allSubjects;
  TasksTypeModel selectTaskType = noneTasksType();
  GeneralOccurrenceModel selectedOccurs = onceOccurrence();
  std::vector<DayOfWeekModel> selectedDays;
  std::optional<DateTime> selectedDueDate;
  std::optional<DateTime> selectedDueTime;
  std::optional<DateTime> repeatingStartTime;  // only the time of day counts
  std::optional<DateTime> repeatingEndTime;
  bool onlyThisOccurrence = true;
  std::optional<DateTime> reocurranceStart;
  std::optional<DateTime> reocurranceEnd;
  bool addStartEndDateEnable = false;
  std::string childId;
  UpdateTaskStateEnum stateEnum = UpdateTaskStateEnum::none;
  int selectedMonthDay = DateTime::now().day();
  RepeatingTypeModel selectedRepeatingType = repeatingTypeList().front();
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  GlobalSettingsData settingsData = GlobalSettingsData::makeEmpty();

  // A field left out keeps its value, except stateEnum, which falls back to none.
  struct Changes {
    std::optional<ScheduleItem> scheduleItem;
    std::optional<CustomSubjectModel> selectedSubject;
    std::optional<std::vector<CustomSubjectModel>> allSubjects;
    std::optional<TasksTypeModel> selectTaskType;
    std::optional<GeneralOccurrenceModel> selectedOccurs;
    std::optional<std::vector<DayOfWeekModel>> selectedDays;
    std::optional<std::optional<DateTime>> selectedDueDate;
    std::optional<std::optional<DateTime>> selectedDueTime;
    std::optional<std::optional<DateTime>> repeatingStartTime;
    std::optional<std::optional<DateTime>> repeatingEndTime;
    std::optional<bool> onlyThisOccurrence;
    std::optional<std::optional<DateTime>> reocurranceStart;
    std::optional<std::optional<DateTime>> reocurranceEnd;
    std::optional<bool> addStartEndDateEnable;
    std::optional<std::string> childId;
    std::optional<UpdateTaskStateEnum> stateEnum;
    std::optional<int> selectedMonthDay;
    std::optional<RepeatingTypeModel> selectedRepeatingType;
    std::optional<TimeFormatEnum> timeFormat;
    std::optional<GlobalSettingsData> settingsData;
  };
  UpdateTasksScreenState copyWith(const Changes& c) const;
  bool operator==(const UpdateTasksScreenState&) const = default;
};

class UpdateTasksScreenCubit final : public Cubit<UpdateTasksScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<TaskResponseModel, UpdateTasksParams>> updateTasks;
    std::shared_ptr<IUseCase<bool, DeleteScheduleParams>> deleteSchedule;
    std::shared_ptr<IUseCase<TimeFormatEnum, NoParams>> getTimeFormat;  // optional
    std::shared_ptr<UsersSubjectsListNotifier> subjects;                // optional
    std::shared_ptr<SettingsDataNotifier> settings;                     // optional
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;             // optional
    std::shared_ptr<RefreshNotifyModel> refresh;                        // optional
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;        // optional
  };
  explicit UpdateTasksScreenCubit(Deps deps) : Cubit(UpdateTasksScreenState{}), deps_(std::move(deps)) {}

  ui::TextEditingController titleController;
  ui::TextEditingController descriptionController;

  void setArguments(const UpdateScheduleScreenRouteArguments& args);
  void onInit();
  void getSettingsScreenData();
  void setSubjectsList(const std::vector<SubjectModel>& subjects);
  void onSubjectChangeListener(const CustomSubjectModel& subject);
  void onTaskTypeChangeListener(const TasksTypeModel& type);
  void onDateChangeListener(const DateTime& date);
  void onEndTimeChangeListener(const DateTime& time);
  void onRepeatingStartTimeChangeListener(const DateTime& time);
  void onRepeatingSettingsSaved(const RepeatSettingBottomSheetState& panel);
  bool isSubjectNotSelected() const { return state().selectedSubject == CustomSubjectModel::empty; }

  // The repeat panel's starting state: the current repeat type's set holds the form's time and
  // repetition dates.
  RepeatSettingBottomSheetState initialRepeatPanelState() const;

  void onSubmit(ui::GlobalKey<ui::FormState>& formKey);
  void onDeleteSchedule();

  // The update the form would send now.
  UpdateTasksParams buildParams() const;
  // The stored frequency of the entry: its series' type when known, else its own.
  std::string frequency() const;

 private:
  bool busy() const;
  // Tells the rest of the app that the task changed (see ScheduleChangeNotifiers).
  std::function<void()> announcing() const;

  Deps deps_;
};

}  // namespace plannora
