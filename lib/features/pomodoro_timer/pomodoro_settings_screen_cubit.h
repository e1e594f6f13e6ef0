#pragma once
// PomodoroSettingsScreenCubit: the focus timer's settings screen. Every choice is stored at once
// (no save button) and raises the PomodoroSettingsNotifier, so an open timer re-reads its
// durations and resets. A failed read keeps the defaults on screen; a failed save is ignored.
//
// Lifecycle: created by the settings screen's scope; onInit() when the screen opens; closed by
// the scope. Threading: the UI loop only.
#include <memory>

#include "lib/features/pomodoro_timer/pomodoro_settings_screen_model.h"
#include "lib/features/pomodoro_timer/services/pomodoro_settings_screen_repository.h"
#include "lib/model/core/app_notifiers.h"
#include "platform/core/cubit.h"

namespace plannora {

class PomodoroSettingsScreenCubit : public Cubit<PomodoroSettingsScreenModel> {
 public:
  PomodoroSettingsScreenCubit(std::shared_ptr<IUseCase<PomodoroSettingsScreenModel, NoParams>> getSettings,
                              std::shared_ptr<IUseCase<void, PomodoroSettingScreenParams>> setSettings,
                              std::shared_ptr<PomodoroSettingsNotifier> notifier);

  void onInit();
  void onPomodoroChangeListener(const PomodoroTimer& option);
  void onShortBreakChangeListener(const PomodoroTimer& option);
  void onLongBreakChangeListener(const PomodoroTimer& option);
  void onLongBreakIntervalChangeListener(const PomodoroTimer& option);
  void onAlertSoundChangeListener(bool value);

 private:
  void change(const PomodoroSettingsScreenModel::Changes& changes);
  Task<void> load();
  Task<void> save(PomodoroSettingsScreenModel settings);

  std::shared_ptr<IUseCase<PomodoroSettingsScreenModel, NoParams>> getSettings_;
  std::shared_ptr<IUseCase<void, PomodoroSettingScreenParams>> setSettings_;
  std::shared_ptr<PomodoroSettingsNotifier> notifier_;
};

}  // namespace plannora
