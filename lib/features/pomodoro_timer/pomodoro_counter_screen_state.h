#pragma once
// PomodoroCounterScreenState: what the timer screen draws besides the dial (the dial listens to
// the cubit's timer notifier). `kind` stands for the loading and error states of the sound list
// and the settings; every other emission is `none`. `enableBlocListener` is true only on the
// state emitted when a focus interval has just ended in the foreground.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include "lib/features/pomodoro_timer/pomodoro_settings_screen_model.h"
#include "lib/model/enums/pomodoro_mode.h"

namespace plannora {

struct AudioList {
  std::string title;
  std::string audio_url;
  std::string cover_image;
  bool operator==(const AudioList&) const = default;
};

enum class PomodoroStateKind { none, loadingState, errorState, pomodoroSettingsErrorState };

struct PomodoroCounterScreenState {
  PomodoroStateKind kind = PomodoroStateKind::none;
  bool fetchingAudioList = false;
  std::vector<AudioList> audioList;
  bool isAudioListError = false;
  bool isSettingsError = false;
  std::string errorMessage;
  bool enableBlocListener = false;
  PomodoroMode pomodoroMode = PomodoroMode::focus;
  PomodoroSettingsScreenModel settingsScreenModel;
  std::vector<std::string> studyPrompts;

  struct Changes {
    std::optional<std::vector<AudioList>> audioList;
    std::optional<bool> enableBlocListener;
    std::optional<bool> fetchingAudioList;
    std::optional<PomodoroMode> pomodoroMode;
    std::optional<PomodoroSettingsScreenModel> settingsScreenModel;
    std::optional<std::vector<std::string>> studyPrompts;
  };
  // A plain state (kind none, error flags and message cleared) with the given changes.
  PomodoroCounterScreenState copyWith(const Changes& c) const;

  PomodoroCounterScreenState loadingState() const;
  PomodoroCounterScreenState errorState(std::string message) const;
  PomodoroCounterScreenState pomodoroSettingsErrorState(std::string message) const;

  bool operator==(const PomodoroCounterScreenState&) const = default;
};

}  // namespace plannora
