/*
 * Derives each new screen state from the current one, which stays unchanged. copyWith starts from
 * a default object, so the three builders after it must set kind, error flag and message once it
 * has returned. All three lower enableBlocListener, so a raised flag does not carry into them.
 */
#include "lib/features/pomodoro_timer/pomodoro_counter_screen_state.h"

namespace plannora {

PomodoroCounterScreenState PomodoroCounterScreenState::copyWith(const Changes& c) const {
  PomodoroCounterScreenState out;
  out.fetchingAudioList = c.fetchingAudioList.value_or(fetchingAudioList);
  out.audioList = c.audioList.value_or(audioList);
  out.enableBlocListener = c.enableBlocListener.value_or(enableBlocListener);
  out.pomodoroMode = c.pomodoroMode.value_or(pomodoroMode);
  out.settingsScreenModel = c.settingsScreenModel.value_or(settingsScreenModel);
  out.studyPrompts = c.studyPrompts.value_or(studyPrompts);
  return out;
}

PomodoroCounterScreenState PomodoroCounterScreenState::loadingState() const {
  auto out = copyWith({.enableBlocListener = false, .fetchingAudioList = true});
  out.kind = PomodoroStateKind::loadingState;
  return out;
}

PomodoroCounterScreenState PomodoroCounterScreenState::errorState(std::string message) const {
  // The empty list is a change in its own right and clears the sounds; the settings error passes
  // none and keeps them.
  auto out = copyWith({.audioList = std::vector<AudioList>{}, .enableBlocListener = false, .fetchingAudioList = false});
  out.kind = PomodoroStateKind::errorState;
  out.isAudioListError = true;
  out.errorMessage = std::move(message);
  return out;
}

PomodoroCounterScreenState PomodoroCounterScreenState::pomodoroSettingsErrorState(std::string message) const {
  auto out = copyWith({.enableBlocListener = false, .fetchingAudioList = false});
  out.kind = PomodoroStateKind::pomodoroSettingsErrorState;
  out.isSettingsError = true;
  out.errorMessage = std::move(message);
  return out;
}

}  // namespace plannora
