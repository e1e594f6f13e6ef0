#pragma once
// UpdateClassCubit: the class edit screen's state holder. It loads the form from an entry,
// keeps what one occurrence may not change locked, edits the weekly and rotation slots (what it
// shares with the creation form's state holder is ClassFormCubit's), and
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
#include <functional>
#include <memory>

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/entries/entry_save.h"
#include "lib/features/schedule/class_form/class_form_cubit.h"
#include "lib/features/schedule/class_update/update_class_state.h"
#include "lib/features/schedule/new_time/rotational_new_time_result.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/route_arguments.h"

namespace plannora {

class UpdateClassCubit final : public ClassFormCubit<UpdateClassState> {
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
  explicit UpdateClassCubit(Dependencies dependencies)
      : ClassFormCubit(UpdateClassState::initial()), deps_(std::move(dependencies)) {}

  void setArguments(const UpdateScheduleScreenRouteArguments& args);
  void onInit() { readTimeFormat(deps_.getUserPreferTime, "UpdateClassCubit::onInit"); }
  void getSettingsScreenData();
  void getAcademicYear(std::string yearId, std::string termId);

  void onSubjectChangeListener(const CustomSubjectModel& subject);
  void onStartTimeChangeListener(const DateTime& time);
  void onDaySelectedListener(const DayOfWeekModel& day);
  void onDateSelectionChangeListener(const DatesSelectionModel& option);
  void onReocurranceStartChanged(const DateTime& date);
  void onReocurranceEndChanged(const DateTime& date);
  void onAcademicYearSelection(const AcademicYearOrTerm& yearOrTerm);

  // Weekly slots (the series of a weekly class with time slots).
  void addWeeklyTimeSlot();
  void updateWeeklySlotStartTime(std::size_t index, const DateTime& time) {
    setSlotStartTime(index, time, state().settingsScreenData);
  }
  void updateWeeklySlotEndTime(std::size_t index, const DateTime& time) { setSlotEndTime(index, time); }
  void updateWeeklySlotDay(std::size_t index, const DayOfWeekModel& day);
  void removeWeeklyTimeSlot(std::size_t index) { removeSlot(index); }
  // Rotation slots.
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

 private:
  Task<void> loadYear(std::string yearId, std::string termId);
  Task<void> save(UpdateClassParams params);
  Task<void> remove(DeleteScheduleParams params);
  // Tells the rest of the app that the class changed (see ScheduleChangeNotifiers).
  std::function<void()> announcing() const;
  void showError(std::string message);
  void appendSlot(const RotationalNewTimeSelectedModelWithType& result);

  Dependencies deps_;
};

}  // namespace plannora
