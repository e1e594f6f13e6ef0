#pragma once
// GeneralScreenCubit: the schedule set-up screen (how the timetable repeats, the first day of
// the week, the default start time and class length). Every change is applied to the edited
// copy at once and saved 500 ms after the last change (SettingsSaveSequence).
//
//   onInit()     the edited copy from the settings notifier, the device's time zone
//   on...Change  one field of the edited copy; restarts the save timer
//   save         inProgress; PATCH "/setting" with GeneralScreenRequestParams; the newest save's
//                answer decides: "success" true -> RefreshNotifyModel settings and success;
//                a failure (or "success" false: "Something went wrong, try again!") -> the
//                edited copy back to the last saved settings (unless a newer edit waits for
//                its save) and failed with the message. Every successful answer goes into the
//                settings notifier, in order.
//
// Lifetime: registered by GeneralScreenDependencies while its route is shown; a pending save
// timer stops on close. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/account/services/account_use_cases.h"
#include "lib/features/account/settings_save_sequence.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/enums/pomodoro_mode.h"
#include "lib/services/time_zone_service.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class GeneralSettingsScreenStateEnum { inProgress, success, failed, none };

struct GeneralScreenState {
  GlobalSettingsData globalSettingsData = GlobalSettingsData::makeEmpty();
  std::string timeZone;
  AppTutorialSectionEnum selectedSection = AppTutorialSectionEnum::dayTimeDate;
  std::string errorMessage;
  GeneralSettingsScreenStateEnum stateEnum = GeneralSettingsScreenStateEnum::none;

  struct Changes {
    std::optional<GlobalSettingsData> globalSettingsData;
    std::optional<std::string> timeZone;
    std::optional<AppTutorialSectionEnum> selectedSection;
    std::optional<std::string> errorMessage;
    std::optional<GeneralSettingsScreenStateEnum> stateEnum;
  };
  GeneralScreenState copyWith(const Changes& c) const;
  bool operator==(const GeneralScreenState&) const = default;
};

class GeneralScreenCubit final : public Cubit<GeneralScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<SettingsScreenResponseModel, GeneralScreenRequestParams>> setGeneralData;
    std::shared_ptr<SettingsDataNotifier> settings;
    std::shared_ptr<RefreshNotifyModel> refreshNotifyModel;
    std::shared_ptr<ITimeZoneService> timeZone;
    // Scrolls the section into view (the tutorial); optional.
    std::function<void(AppTutorialSectionEnum)> scrollToSection;
    // Takes a change still unsent when the screen closes; none: it is dropped.
    std::shared_ptr<SaveOutbox> outbox;
  };
  explicit GeneralScreenCubit(Deps deps);

  void onInit();
  void onRefresh();
  void onStartTimeChangeListener(DateTime time);
  void onDayChangeListener(const DayOfWeekModel& day);
  void onDurationChangeListener(const CustomDurationModel& duration);
  void onRotationChangeListener(const RotationScheduleModel& rotation);
  void onNumberDayChangeListener(const NumberOfDaysModel& days);
  void onStartDayChangeListener(const LetteredDayAlphabetsModel& day);
  void onMultiDayChangeListener(const DayOfWeekModel& weekday);
  void onStartWeeksChange(const LetteredDayAlphabetsModel& week);
  void onNumberWeeksChange(const NumberOfDaysModel& weeks);
  void onBumpRotationChangeListener(bool bump);
  void onTutorialSectionChange(AppTutorialSectionEnum section);
  // Saves at once (the tutorial's end); a pending timer is dropped.
  void saveNow();
  void close() override;

 private:
  void change(const GlobalSettingsData::Changes& changes);
  Task<void> send();
  Task<void> showSection(AppTutorialSectionEnum section);

  Deps deps_;
  SettingsSaveSequence saves_;
};

}  // namespace plannora
