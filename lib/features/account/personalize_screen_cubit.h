#pragma once
// PersonalizeScreenCubit: the display preferences (country, date and time formats, what
// classes and days off are called, dashboard days, confetti, completed tasks). Every choice is
// shown at once and saved 500 ms after the last one (SettingsSaveSequence); the date and time
// choices also store the local display pattern at once, so the app's dates change before the
// save is answered.
//
//   onInit()   the local patterns and the selections from the settings notifier
//   save       inProgress; PATCH "/setting" with PersonalizeScreenRequestParams; the newest
//              save's answer decides: "success" true -> the calendar, dashboard and every
//              list reload, success; a failure (or "success" false: "Something went wrong, try
//              again!") -> the selections and local patterns back to the last saved settings
//              and failed with the message. Every successful answer goes into the settings
//              notifier, in order.
//
// A change not yet saved when the screen closes is sent from the SaveOutbox, with the same
// effects on success (SettingsSaveSequence).
//
// Lifetime: registered by PersonalizeScreenDependencies (per tag) while its route is shown.
// Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/account/services/account_use_cases.h"
#include "lib/features/account/settings_save_sequence.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/country_model.h"
#include "lib/model/records/date_format_model.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class PersonaliseSettingsScreenStateEnum { inProgress, success, failed, none };

struct PersonalizeScreenState {
  GlobalSettingsData globalSettingsData = GlobalSettingsData::makeEmpty();
  CountryModel selectedCountry;
  DateFormatModel selectedDateFormat = noneDateFormat();
  TimeFormatModel selectedTimeFormat = noneTimeFormat();
  TaughtSessionsModel selectedTaughtSessions = defaultTaughtSessions();
  DaysOffModel selectedDayOffList = defaultDaysOff();
  NumberOfDaysModel selectedNumberOfDays = emptyNumberOfDays();
  TaskCompletionConfettiModel selectedTaskCompletionConfetti;
  ShowCompletedTasksOnDashboardModel selectedShowCompletedTasksOnDashboard = ShowCompletedTasksOnDashboardModel::empty();
  std::string errorMessage;
  PersonaliseSettingsScreenStateEnum stateEnum = PersonaliseSettingsScreenStateEnum::none;

  // The selections a settings record stands for (errorMessage and stateEnum as given).
  static PersonalizeScreenState fromSettings(const GlobalSettingsData& settings);
  // The save's body for these selections.
  PersonalizeScreenRequestParams requestParams() const;
  bool operator==(const PersonalizeScreenState&) const = default;
};

class PersonalizeScreenCubit final : public Cubit<PersonalizeScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<SettingsScreenResponseModel, PersonalizeScreenRequestParams>> setPersonalizeData;
    std::shared_ptr<SettingsDataNotifier> settings;
    std::shared_ptr<RefreshNotifyModel> refreshNotifyModel;
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;
    std::shared_ptr<IUseCase<void, std::string>> setUserPreferDate;
    std::shared_ptr<IUseCase<void, std::string>> setUserPreferTime;
    // Takes a change still unsent when the screen closes; none: it is dropped.
    std::shared_ptr<SaveOutbox> outbox;
  };
  explicit PersonalizeScreenCubit(Deps deps);

  void onInit();
  void onRefresh();
  void onCountrySelectListener(const CountryModel& country);
  void onDateFormatSelectListener(const DateFormatModel& format);
  void onTimeFormatSelectListener(const TimeFormatModel& format);
  void onDashboardDayChangeListener(const NumberOfDaysModel& days);
  void onTaughtSessionsSelectListener(const TaughtSessionsModel& name);
  void onDaysOffSelectListener(const DaysOffModel& name);
  void onTaskConfettiSelectListener(const TaskCompletionConfettiModel& confetti);
  void onShowCompletedTasksSelectListener(const ShowCompletedTasksOnDashboardModel& show);
  void onSubmit();  // saves at once
  void close() override;

 private:
  void updatePersonalizeState(PersonalizeScreenState next);
  void storeLocalPatterns(DateFormatEnum date, TimeFormatEnum time);
  Task<void> send();

  Deps deps_;
  SettingsSaveSequence saves_;
};

}  // namespace plannora
