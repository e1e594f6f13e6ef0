#pragma once
// UpdateClassCubit: the class edit screen's state holder. It loads the form from an entry,
// keeps what one occurrence may not change locked, edits the weekly and rotation slots, and
// saves through UpdateClassUseCase (the body of class_update_rules.h: only what changed) or
// deletes through DeleteScheduleUsecase, by the edit's scope (this occurrence or the series).
//
// Lifecycle:
//   1. created by UpdateClassScreenDependencies; the screen calls setArguments(), onInit() and
//      getSettingsScreenData() when it starts, and reset() when it goes;
//   2. getAcademicYear(), onSubmit() and onDeleteSchedule() launch their work on the cubit's
//      own task scope (cancelled by close());
//   3. close() ends whatever is pending.
//
// Threading: UI loop only.
#include <memory>

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/features/schedule/class_update/update_class_state.h"
#include "lib/features/schedule/new_time/rotational_new_time_result.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/route_arguments.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/cubit.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class UpdateClassCubit final : public Cubit<UpdateClassState> {
 public:
  struct Dependencies {
    std::shared_ptr<UpdateClassUseCase> updateClass;
    std::shared_ptr<DeleteScheduleUsecase> deleteSchedule;
    std::shared_ptr<GetUserPreferTimeUseCase> getUserPreferTime;  // optional
    std::shared_ptr<GetAcademicYearUseCase> getAcademicYear;      // optional
    std::shared_ptr<SettingsDataNotifier> settings;               // optional
    std::shared_ptr<UsersSubjectsListNotifier> subjects;          // optional
    std::shared_ptr<RefreshNotifyModel> refresh;                  // optional
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;  // optional
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;       // optional
  };
  explicit UpdateClassCubit(Dependencies dependencies) : Cubit(UpdateClassState::initial()), deps_(std::move(dependencies)) {}

  void setArguments(const UpdateScheduleScreenRouteArguments& args);
  void onInit();
  void getSettingsScreenData();
  void getAcademicYear(std::string yearId, std::string termId);
  void setSubjectsList(const std::vector<SubjectModel>& subjects);

  void onSubjectChangeListener(const CustomSubjectModel& subject);
  void onModeTypeChangeListener(const ModeTypeModel& option);
  void onDateChangedListener(const DateTime& date);
  void onStartTimeChangeListener(const DateTime& time);
  void onEndTimeChangeListener(const DateTime& time);
  void onDaySelectedListener(const DayOfWeekModel& day);
  void onDateSelectionChangeListener(const DatesSelectionModel& option);
  void onReocurranceStartChanged(const DateTime& date);
  void onReocurranceEndChanged(const DateTime& date);
  void onAcademicYearSelection(const AcademicYearOrTerm& yearOrTerm);

  // Weekly slots (the series of a weekly class with time slots).
  void addWeeklyTimeSlot();
  void updateWeeklySlotStartTime(std::size_t index, const DateTime& time);
  void updateWeeklySlotEndTime(std::size_t index, const DateTime& time);
  void updateWeeklySlotDay(std::size_t index, const DayOfWeekModel& day);
  void removeWeeklyTimeSlot(std::size_t index);
  // Rotation slots.
  void onRotationalSlotsChanged(std::vector<RotationalDate> slots);
  void onRotationalNewTimeSaved(const RotationalNewTimeSelectedModelWithType& result);
  void onNewTimeUpdated(const RotationalDate& oldSlot, const RotationalNewTimeSelectedModelWithType& result);
  void removeRotationalNewTime(const RotationalDate& slot);

  // Saves when the form validates; the outcome arrives as the state's stateEnum.
  void onSubmit(bool formValidates);
  void onDeleteSchedule();
  void reset();

  // Views.
  bool single() const { return state().onlyThisOccurrence; }
  GlobalSettingsData getSettingsData() const { return updateClassSettings(state()); }
  std::vector<LetteredDayAlphabetsModel> getWeekLetters() const { return plannora::getWeekLetters(getSettingsData()); }
  std::vector<LetteredDayAlphabetsModel> getLetteredDays() const { return plannora::getLetteredDays(getSettingsData()); }
  bool isOnlineModeSelect() const { return state().selectedModeType.value == ModesListEnum::online; }
  bool isSubjectNotSelected() const { return state().selectedSubject == CustomSubjectModel::empty; }
  ClassFormInput input() const;

  ui::TextEditingController moduleController, roomController, buildingController, noteController, teacherController,
      teacherEmailController, onlineController;

 private:
  Task<void> loadYear(std::string yearId, std::string termId);
  Task<void> save(UpdateClassParams params);
  Task<void> remove(DeleteScheduleParams params);
  void announceChange();
  void clearControllers();
  void showError(std::string message);
  void appendSlot(const RotationalNewTimeSelectedModelWithType& result);
  void emitWith(const std::function<void(UpdateClassState&)>& change);

  Dependencies deps_;
};

}  // namespace plannora
