#pragma once
// PomodoroCounterScreenCubit: the focus timer's engine behind the timer screen.
//
// The timer runs on the wall clock: a running interval is its end time, so it keeps its place
// while the screen is closed; a one-second ticker on the loop's clock only redraws the dial and
// the widget keys and notices the end. A cycle with the long-break interval N is N focus
// intervals with short breaks between them, one long break, then a reset. The session is kept
// in the preferences (restored when the screen opens, re-read when the app returns to the
// foreground and when the widget's background process signals the port
// "pomodoro_widget_sync"), the end of each running interval has local notification 920401, and
// every change rewrites the focus-timer widget's keys.
//
// A restored running session keeps its stored end time (it is not recomputed from the
// whole seconds left), so reopening the screen never moves the end.
//
// Lifecycle:
//  1. created by the timer screen's scope (make_shared); registers the port and listens to the
//     settings notifier;
//  2. open(): initTimerSession, then the sound list and the study prompts;
//  3. onAppResumed() on every return to the foreground;
//  4. close(): stops the ticker, the port and the settings listener (the scope calls it).
// Threading: the UI loop only.
#include <filesystem>
#include <memory>
#include <optional>
#include <random>

#include "lib/features/pomodoro_timer/pomodoro_counter_screen_state.h"
#include "lib/features/pomodoro_timer/pomodoro_session_model.h"
#include "lib/features/pomodoro_timer/services/pomodoro_audio_list.h"
#include "lib/features/pomodoro_timer/services/pomodoro_settings_screen_repository.h"
#include "lib/managers/notifications/local_notification_manager_v2.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/cubit.h"
#include "platform/core/timer.h"
#include "platform/core/value_notifier.h"
#include "platform/device/audio_player.h"
#include "platform/device/home_widget_bridge.h"
#include "platform/device/named_port.h"

namespace plannora {

inline constexpr std::string_view kPomodoroWidgetSyncPort = "pomodoro_widget_sync";
inline constexpr const char* kPomodoroAlertSound = "assets/audio/celesta.wav";

class PomodoroCounterScreenCubit : public Cubit<PomodoroCounterScreenState> {
 public:
  struct Dependencies {
    std::shared_ptr<IUseCase<AudioData, NoParams>> getAudioList;  // none: no sound list
    std::shared_ptr<IUseCase<PomodoroSettingsScreenModel, NoParams>> getSettings;
    std::shared_ptr<IUseCase<void, PomodoroSettingScreenParams>> setSettings;
    std::shared_ptr<IUseCase<std::optional<PomodoroSessionModel>, NoParams>> getSession;
    std::shared_ptr<IUseCase<void, std::optional<PomodoroSessionModel>>> setSession;
    std::shared_ptr<PomodoroSettingsNotifier> settingsNotifier;
    std::shared_ptr<LocalNotificationManagerV2> notifications;  // none: no end notification
    std::shared_ptr<HomeWidgetBridge> widgetBridge;        // none: no widget keys
    std::shared_ptr<ISharedPreferenceService> preferences;  // the theme for the widget
    std::filesystem::path dataDir;                          // the port's home; empty: no port
    std::shared_ptr<AudioPlayer> alertPlayer;               // none: silent
  };

  explicit PomodoroCounterScreenCubit(Dependencies dependencies);
  ~PomodoroCounterScreenCubit() override;

  // The screen's entry points: each starts work owned by the cubit.
  void open();
  void onAppResumed();

  Task<void> initTimerSession();
  Task<void> getPomodoroTimerSettings(bool updateDisplay = true);
  void startStopTimer();
  void resetTimer();
  Task<bool> restoreSession();
  void syncFromWallClock();
  Task<bool> hasStoredSessionOutOfSync();
  void updateAppWidget(bool reload = true);

  Task<void> getAudioData();
  Task<void> getStudyPrompts();
  std::string getStudyPrompt();
  // Plays the packaged alert once (stopping one still playing).
  void playAlertSound();
  Task<void> turnOffStudyBreakPrompts();
  // The study-break dialog's link: turns the prompts off as the cubit's own work.
  void onTurnOffStudyBreakPrompts() { launch("turn off study prompts", turnOffStudyBreakPrompts()); }

  void close() override;

  ValueNotifier<bool>& runningNotifier() { return running_; }
  ValueNotifier<TimerState>& timerNotifier() { return timer_; }
  int remainingSeconds() const { return remaining_; }
  int totalSeconds() const { return total_; }
  int focusIntervals() const { return focusCounter_; }
  std::optional<DateTime> endTime() const { return endTime_; }

 private:
  int secondsOf(const PomodoroTimer& option) const;
  int remainingFromClock() const;
  void publishTimerState();
  void start(std::optional<DateTime> keepEnd = std::nullopt);
  void pause();
  void armTicker();
  void onTick();
  void timeControl(bool notify);
  void advanceAfterExpiry();
  void persistSession();
  PomodoroSessionModel sessionFromMemory() const;
  void scheduleEndNotification();
  void onSettingsChanged();
  void onPortMessage();
  void saveSession(std::optional<PomodoroSessionModel> session);
  static Task<void> storeSessionAndWidget(std::shared_ptr<IUseCase<void, std::optional<PomodoroSessionModel>>> setSession,
                                         std::shared_ptr<HomeWidgetBridge> bridge,
                                         std::shared_ptr<ISharedPreferenceService> preferences,
                                         std::optional<PomodoroSessionModel> session, PomodoroSessionModel shown);
  Task<void> resumeTask();
  Task<void> portMessageTask();

  Dependencies deps_;
  Timer ticker_;
  std::optional<DateTime> endTime_;
  ValueNotifier<bool> running_{false};
  ValueNotifier<TimerState> timer_;
  int remaining_ = 0;
  int total_ = 0;
  int focusCounter_ = 1;
  int longBreakInterval_ = 0;
  ListenerId settingsListener_ = 0;
  std::mt19937 random_{std::random_device{}()};
  std::unique_ptr<ReceivePort> port_;
};

}  // namespace plannora
