#pragma once
// CustomClassScreenCubit: the class creation form's state holder. It keeps every choice (what
// it shares with the edit screen's state holder is ClassFormCubit's), applies the defaults
// (times from the settings, the end following the start), edits the weekly and rotation slots,
// and saves: the body of class_form_rules.h through AddCustomClassUseCase, then the
// schedule-updated, dashboard-refresh and calendar-refresh signals.
//
// Lifecycle:
//   1. created by the form's scope; the screen calls reset(), setSettingsData(),
//      setSubjectsList() and onInit() when it starts, and reset() when it goes;
//   2. onSubmit() launches the save on the cubit's own task scope (cancelled by close());
//   3. close() ends the pending save.
//
// Threading: UI loop only.
#include <memory>

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/entries/entry_save.h"
#include "lib/features/schedule/class_form/class_form_cubit.h"
#include "lib/model/core/app_notifiers.h"

namespace plannora {

class CustomClassScreenCubit final : public ClassFormCubit<CustomClassScreenState> {
 public:
  struct Dependencies {
    std::shared_ptr<AddCustomClassUseCase> addCustomClass;
    std::shared_ptr<GetUserPreferTimeUseCase> getUserPreferTime;  // optional
    std::shared_ptr<RefreshNotifyModel> refresh;                  // optional
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;  // optional
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;       // optional
  };
  explicit CustomClassScreenCubit(Dependencies dependencies)
      : ClassFormCubit(CustomClassScreenState::initial()), deps_(std::move(dependencies)) {}

  void onInit() { readTimeFormat(deps_.getUserPreferTime, "CustomClassScreenCubit::onInit"); }
  void setSettingsData(const GlobalSettingsData& settings);
  void setStartTimeAndEndTimeFromSettings();

  void onSubjectChangeListener(const CustomSubjectModel& subject);
  void onOccurChangeListener(const GeneralOccurrenceModel& option);
  void onStartTimeChangeListener(const DateTime& time);
  void onDateSelectionChangeListener(const DatesSelectionModel& option);
  void onAcademicYearSelection(const AcademicYearOrTerm& yearOrTerm);
  void onReocurranceStartChanged(const DateTime& date);
  void onReocurranceEndChanged(const DateTime& date);
  void onTutorialSectionChange(ClassTutorialSection section);

  // Weekly slots.
  void addTimeSlot();
  void removeTimeSlot(int id);
  void onSlotStartTimeChanged(int id, const DateTime& time);
  void onSlotEndTimeChanged(int id, const DateTime& time);
  void onSlotDayToggled(int id, const DayOfWeekModel& day);
  // Rotation slots.
  void onRotDayTypeChanged(const NewTimeDayTypeModel& kind);
  void addEmptyRotationalSlot();
  void removeRotationalNewTime(std::size_t index) { removeSlot(index); }
  void updateRotationalSlotStartTime(std::size_t index, const DateTime& time) {
    setSlotStartTime(index, time, state().settingsData);
  }
  void updateRotationalSlotEndTime(std::size_t index, const DateTime& time) { setSlotEndTime(index, time); }
  void updateRotationalSlotDay(std::size_t index, const std::string& value) { toggleSlotDay(index, value); }

  // Marks the first save attempt (fields are re-checked as they change from then on) and
  // returns the form's own verdict.
  bool validateForm(bool formValidates);
  // Saves when the form validates; the outcome arrives as the state's stateEnum.
  void onSubmit(bool formValidates);
  void onClearState();
  void reset();
  void close() override;

  // Views.
  std::string getTaughtSessionName() const;
  bool isOccurNotSelected() const { return state().selectedOccurs.value == GeneralOccurrenceListEnum::none; }
  std::vector<GeneralOccurrenceModel> getOccursList() const { return classOccursList(getSettingsData()); }
  GlobalSettingsData getSettingsData() const { return effectiveClassSettings(state()); }
  RotationScheduleTypeEnum getRotationalScheduleTypeEnum() const { return getSettingsData().rotationSchedule.value; }
  std::vector<LetteredDayAlphabetsModel> getWeekLetters() const { return plannora::getWeekLetters(getSettingsData()); }
  std::vector<LetteredDayAlphabetsModel> getLetteredDays() const { return plannora::getLetteredDays(getSettingsData()); }

 private:
  Task<void> save(CustomClassParams params);

  Dependencies deps_;
};

}  // namespace plannora
