/*
 * Mirrors the settings notifier into a cubit state and saves the dark-mode choice on the backend.
 * Instances should come from create(): the constructor takes the settings only once, and create()
 * adds the listener that keeps them current. A successful save goes through the notifier, so the
 * listener emits the new settings before saveTheme() emits loaded.
 */
#include "lib/features/account/global_settings_cubit.h"

namespace plannora {

// The base is initialised before deps_, so deps.settings is read before deps is moved from.
GlobalSettingsCubit::GlobalSettingsCubit(Deps deps)
    : Cubit(GlobalSettingsState{.globalSettingsModel = deps.settings->value()}), deps_(std::move(deps)) {}

std::shared_ptr<GlobalSettingsCubit> GlobalSettingsCubit::create(Deps deps) {
  auto cubit = std::make_shared<GlobalSettingsCubit>(std::move(deps));
  // Removed in close(), so `this` is alive whenever the listener runs.
  GlobalSettingsCubit* self = cubit.get();
  cubit->listener_ = cubit->deps_.settings->addListener([self] {
    GlobalSettingsState next = self->state();
    next.globalSettingsModel = self->deps_.settings->value();
    self->emit(std::move(next));
  });
  return cubit;
}

void GlobalSettingsCubit::onDarkModeChanged(bool isDark) {
  if (deps_.applyTheme) deps_.applyTheme(isDark);
  updateTheme(isDark);
}

void GlobalSettingsCubit::updateTheme(bool isDark) {
  GlobalSettingsState next = state();
  next.message = "";
  next.stateEnum = GlobalSettingsStateEnum::loading;
  emit(std::move(next));
  launch("settings: theme", saveTheme({.darkMode = isDark ? ThemeModeEnum::on : ThemeModeEnum::off}));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> GlobalSettingsCubit::saveTheme(UpdateThemeParams params) {
  auto request = deps_.updateTheme->call(params);
  const Result<SettingsScreenResponseModel> answer = co_await std::move(request);
  if (!answer) {
    GlobalSettingsState failed = state();
    failed.message = answer.error().message();
    failed.stateEnum = GlobalSettingsStateEnum::error;
    emit(std::move(failed));
    co_return;
  }
  deps_.settings->setValue(answer->data);  // the listener copies it into the state
  // Read again after setValue: a copy taken earlier would put the old settings back when it is
  // emitted.
  GlobalSettingsState loaded = state();
  loaded.stateEnum = GlobalSettingsStateEnum::loaded;
  emit(std::move(loaded));
}

void GlobalSettingsCubit::chatWithSupport() {
  if (deps_.chatWithSupport) deps_.chatWithSupport();
}

void GlobalSettingsCubit::close() {
  // The reset below makes a second close() skip the removal.
  if (listener_) deps_.settings->removeListener(*listener_);
  listener_.reset();
  Cubit::close();
}

}  // namespace plannora
