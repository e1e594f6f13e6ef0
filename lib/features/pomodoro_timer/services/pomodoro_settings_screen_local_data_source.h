#pragma once
// The focus timer's local storage: its settings document and the running session, both in the
// preferences. A read of the session first reloads the preferences from disk, because the
// widget's background process may have written it; an unreadable session is removed and reads
// as absent. Errors are thrown as ServerFailure (the repository hands them on as values).
//
// Lifetime: owned by the timer's and the settings screen's dependency scopes. Threading: the loop.
#include <memory>
#include <optional>

#include "lib/features/pomodoro_timer/pomodoro_session_model.h"
#include "lib/features/pomodoro_timer/pomodoro_settings_screen_model.h"
#include "lib/services/shared_preference_service.h"

namespace plannora {

struct PomodoroSettingScreenParams {
  PomodoroSettingsScreenModel model;
  bool operator==(const PomodoroSettingScreenParams&) const = default;
};

class IPomodoroSettingsScreenLocalDataSource {
 public:
  virtual ~IPomodoroSettingsScreenLocalDataSource() = default;
  virtual PomodoroSettingsScreenModel getSettingScreenValues() = 0;
  virtual void setSettingScreenValues(const PomodoroSettingScreenParams& params) = 0;
  virtual std::optional<PomodoroSessionModel> getSession() = 0;
  // Nothing clears the stored session.
  virtual void setSession(const std::optional<PomodoroSessionModel>& session) = 0;
};

class PomodoroSettingsScreenLocalDataSourceImpl final : public IPomodoroSettingsScreenLocalDataSource {
 public:
  explicit PomodoroSettingsScreenLocalDataSourceImpl(std::shared_ptr<ISharedPreferenceService> preferences)
      : preferences_(std::move(preferences)) {}
  PomodoroSettingsScreenModel getSettingScreenValues() override;
  void setSettingScreenValues(const PomodoroSettingScreenParams& params) override;
  std::optional<PomodoroSessionModel> getSession() override;
  void setSession(const std::optional<PomodoroSessionModel>& session) override;

 private:
  std::shared_ptr<ISharedPreferenceService> preferences_;
};

}  // namespace plannora
