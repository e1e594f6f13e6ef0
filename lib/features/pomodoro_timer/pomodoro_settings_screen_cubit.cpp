/*
 * Holds the settings on screen, starting from the built-in defaults until the stored ones are
 * loaded. Each listener turns one choice into a Changes value and passes it to change(), which
 * saves the new record, shows it and then signals the notifier.
 */
#include "lib/features/pomodoro_timer/pomodoro_settings_screen_cubit.h"

#include "platform/core/log.h"

namespace plannora {

PomodoroSettingsScreenCubit::PomodoroSettingsScreenCubit(
    std::shared_ptr<IUseCase<PomodoroSettingsScreenModel, NoParams>> getSettings,
    std::shared_ptr<IUseCase<void, PomodoroSettingScreenParams>> setSettings,
    std::shared_ptr<PomodoroSettingsNotifier> notifier)
    : Cubit(PomodoroSettingsScreenModel::empty()),
      getSettings_(std::move(getSettings)),
      setSettings_(std::move(setSettings)),
      notifier_(std::move(notifier)) {}

void PomodoroSettingsScreenCubit::onInit() { launch("read focus settings", load()); }

Task<void> PomodoroSettingsScreenCubit::load() {
  auto settings = co_await getSettings_->call(NoParams{});
  if (settings) emit(*settings);
}

// Only the named field of Changes is set here and in the listeners below; the others stay empty,
// and copyWith leaves those settings alone.
void PomodoroSettingsScreenCubit::onPomodoroChangeListener(const PomodoroTimer& option) {
  change({.pomodoroTimer = option});
}
void PomodoroSettingsScreenCubit::onShortBreakChangeListener(const PomodoroTimer& option) {
  change({.shortBreakTimer = option});
}
void PomodoroSettingsScreenCubit::onLongBreakChangeListener(const PomodoroTimer& option) {
  change({.longBreakTimer = option});
}
void PomodoroSettingsScreenCubit::onLongBreakIntervalChangeListener(const PomodoroTimer& option) {
  change({.longBreakInterval = option});
}
void PomodoroSettingsScreenCubit::onAlertSoundChangeListener(bool value) { change({.isAlertSound = value}); }

void PomodoroSettingsScreenCubit::change(const PomodoroSettingsScreenModel::Changes& changes) {
  PomodoroSettingsScreenModel next = state().copyWith(changes);
  // The preferences take the write at once (the loop has not moved on), so the timer that the
  // notifier wakes reads the new value.
  launch("save focus settings", save(next));
  // `next` is moved from here, so this has to follow the save, which took its own copy.
  emit(std::move(next));
  if (notifier_) notifier_->setValue(true);
}

// The record is taken by value because the coroutine can outlive the local in change(). `params`
// lives in the coroutine frame and so stays valid across the co_await.
Task<void> PomodoroSettingsScreenCubit::save(PomodoroSettingsScreenModel settings) {
  const PomodoroSettingScreenParams params{std::move(settings)};
  auto saved = co_await setSettings_->call(params);
  if (!saved) log::debug("PomodoroSettingsScreenCubit: saving failed: {}", saved.error().message());
}

}  // namespace plannora
