/*
 * Keeps the timer's settings and its session in the preferences as two separate JSON texts. Bad
 * data is treated differently in each: unreadable settings are an error for the caller, an
 * unreadable session is dropped.
 */
#include "lib/features/pomodoro_timer/services/pomodoro_settings_screen_local_data_source.h"

#include "lib/model/core/failure.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

PomodoroSettingsScreenModel PomodoroSettingsScreenLocalDataSourceImpl::getSettingScreenValues() {
  try {
    const auto stored = preferences_->getPomodoroSettingScreen();
    // Nothing stored yet is a normal start, not an error.
    if (!stored) return PomodoroSettingsScreenModel::empty();
    return PomodoroSettingsScreenModel::fromJson(json::decode(*stored));
  } catch (const std::exception& e) {
    // The cause goes to the log only, as the caller gets a fixed text.
    log::debug("Pomodoro settings unreadable: {}", e.what());
    throw ServerFailure(kSomethingWentWrong);
  }
}

void PomodoroSettingsScreenLocalDataSourceImpl::setSettingScreenValues(const PomodoroSettingScreenParams& params) {
  preferences_->setPomodoroSettingScreen(json::encode(params.model.toJson()));
}

std::optional<PomodoroSessionModel> PomodoroSettingsScreenLocalDataSourceImpl::getSession() {
  // Reloading and reading stay outside the try, so an exception there reaches the caller and does
  // not clear the session.
  preferences_->reload();
  const auto stored = preferences_->getPomodoroSession();
  if (!stored) return std::nullopt;
  try {
    return PomodoroSessionModel::fromJson(json::decode(*stored));
  } catch (const std::exception& e) {
    log::debug("Pomodoro session unreadable, removed: {}", e.what());
    preferences_->clearPomodoroSession();
    return std::nullopt;
  }
}

void PomodoroSettingsScreenLocalDataSourceImpl::setSession(const std::optional<PomodoroSessionModel>& session) {
  if (session)
    preferences_->setPomodoroSession(json::encode(session->toJson()));
  else
    preferences_->clearPomodoroSession();
}

}  // namespace plannora
