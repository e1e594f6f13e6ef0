/*
 * Runs the focus timer's cubit through sessions on a clock moved by hand, then checks its state,
 * the stored session, the widget keys and the pending end notification. FocusTimerTest joins the
 * settings and session use cases to test stores, an in-memory widget bridge and headless
 * notifications. Settings or a session that a test wants at opening must be written before
 * openScreen, because opening reads them. Closing and reopening builds a new cubit over the same
 * stores, which plays the part of an app restart.
 */
#include "lib/features/pomodoro_timer/pomodoro_counter_screen_cubit.h"

#include <gtest/gtest.h>

#include <map>

#include "lib/features/pomodoro_timer/services/pomodoro_settings_screen_repository.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/json.h"
#include "platform/device/local_notifications.h"

namespace plannora {
namespace pomodoro_counter_screen_cubit_test {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// Keeps the last value written for a key, and one entry per reload request. Tests compare the size
// of reloads before and after an action to tell a redraw request from a plain key update.
class MemoryWidgetBridge final : public HomeWidgetBridge {
 public:
  StoreResult<void> saveWidgetData(std::string_view key, std::string_view value) override {
    values[std::string(key)] = std::string(value);
    return {};
  }
  StoreResult<void> updateWidget(const WidgetReloadRequest& request) override {
    reloads.push_back(request.iOSName);
    return {};
  }
  std::map<std::string, std::string> values;
  std::vector<std::string> reloads;
};

// One comparable snapshot of the timer, so a whole boundary can be written as a row such as
// {shortBreak, 120, 1, true}.
struct Step {
  PomodoroMode mode;
  int remaining;
  int focusIntervals;
  bool running;
};

// Lets a failed EXPECT_EQ print readable steps. It must stay in Step's own namespace, where
// googletest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Step& s) {
  return os << "{" << identifierName(s.mode) << ", " << s.remaining << " s, #" << s.focusIntervals
            << (s.running ? ", running}" : ", stopped}");
}
bool operator==(const Step& a, const Step& b) {
  return a.mode == b.mode && a.remaining == b.remaining && a.focusIntervals == b.focusIntervals && a.running == b.running;
}

class FocusTimerTest : public ::testing::Test {
 protected:
  // Focus 1 minute, short break 2, long break 3, with `interval` focus sessions per cycle.
  void useShortDurations(int interval = 2) {
    // Each option pairs a label with its number in minutes as text, except the last, which counts
    // focus sessions. The cubit sees these values when it next reads the settings, so call this
    // before openScreen.
    PomodoroSettingsScreenModel settings;
    settings.pomodoroTimer = {"1 Minute", "1"};
    settings.shortBreakTimer = {"2 Minutes", "2"};
    settings.longBreakTimer = {"3 Minutes", "3"};
    settings.longBreakInterval = {std::to_string(interval) + " intervals", std::to_string(interval)};
    stores.preferences->setPomodoroSettingScreen(json::encode(settings.toJson()));
  }

  // Leaves getAudioList and alertPlayer unset, so these tests run with no sound list and no alert
  // sound. The notifier, bridge, notifications and preferences belong to the fixture and outlive
  // the cubit, so a second cubit finds what the first one left. The initializers must keep the
  // declaration order of Dependencies.
  std::shared_ptr<PomodoroCounterScreenCubit> makeCubit() {
    auto local = std::make_shared<PomodoroSettingsScreenLocalDataSourceImpl>(stores.preferences);
    auto repo = std::make_shared<PomodoroSettingsScreenRepositoryImpl>(local);
    return std::make_shared<PomodoroCounterScreenCubit>(PomodoroCounterScreenCubit::Dependencies{
        .getSettings = std::make_shared<GetPomodoroSettingScreenUseCase>(repo),
        .setSettings = std::make_shared<SetPomodoroSettingScreenUseCase>(repo),
        .getSession = std::make_shared<GetPomodoroSessionUseCase>(repo),
        .setSession = std::make_shared<SetPomodoroSessionUseCase>(repo),
        .settingsNotifier = notifier,
        .notifications = notifications,
        .widgetBridge = bridge,
        .preferences = stores.preferences,
        .dataDir = stores.data.path()});
  }

  // Subscribes before open(), so states emitted while the session and settings load are recorded
  // too. The emitted list is not cleared here and grows across reopenings within a test.
  void openScreen() {
    cubit = makeCubit();
    states = cubit->stream().listen([this](const PomodoroCounterScreenState& s) { emitted.push_back(s); });
    cubit->open();
    stores.manual->runUntilIdle();
  }

  // Closes before dropping the fixture's reference, then runs the loop so that work queued by
  // closing is done before a test looks at the stores. A running session stays stored, which the
  // reopening tests build on.
  void closeScreen() {
    cubit->close();
    cubit.reset();
    stores.manual->runUntilIdle();
  }

  Step now() const {
    return {cubit->state().pomodoroMode, cubit->remainingSeconds(), cubit->focusIntervals(),
            cubit->runningNotifier().value()};
  }

  // Gives nullopt when no session is kept, which is how tests check that a reset or a finished
  // cycle removed it. Text that is present gets decoded, so the unreadable-session test reads the
  // raw preference instead.
  std::optional<PomodoroSessionModel> stored() {
    stores.preferences->reload();
    auto text = stores.preferences->getPomodoroSession();
    if (!text) return std::nullopt;
    return PomodoroSessionModel::fromJson(json::decode(*text));
  }

  void store(const PomodoroSessionModel& session) {
    stores.preferences->setPomodoroSession(json::encode(session.toJson()));
  }

  // Counts from the manual clock, the one the tests advance, so expected end times can be compared
  // exactly. A negative offset gives a moment already past.
  DateTime at(std::chrono::microseconds fromNow) const {
    return DateTime::fromMicrosecondsSinceEpoch(stores.manual->nowMicros() + fromNow.count());
  }

  // Looks up the end notification by its fixed id, so notifications with other ids do not affect
  // the result.
  std::optional<LocalNotification> pendingEnd() const {
    for (const auto& n : platformNotifications->pending())
      if (n.id == kFocusTimerNotificationId) return n;
    return std::nullopt;
  }

  // Must stay the first of these members: the notification store below takes its path from
  // stores.data, and the manager after it takes that store. Members are built in declaration order
  // and destroyed in reverse.
  testing::ShellStores stores;
  std::shared_ptr<HeadlessLocalNotifications> platformNotifications =
      std::make_shared<HeadlessLocalNotifications>(stores.data.path() / "local_notifications.json");
  std::shared_ptr<LocalNotificationManagerV2> notifications =
      std::make_shared<LocalNotificationManagerV2>(platformNotifications);
  std::shared_ptr<MemoryWidgetBridge> bridge = std::make_shared<MemoryWidgetBridge>();
  std::shared_ptr<PomodoroSettingsNotifier> notifier = std::make_shared<PomodoroSettingsNotifier>();
  std::shared_ptr<PomodoroCounterScreenCubit> cubit;
  std::vector<PomodoroCounterScreenState> emitted;
  StreamSubscription states;

  // Covers tests that end with the screen open. closeScreen resets the pointer, so a test that
  // closed the screen itself is not closed a second time.
  void TearDown() override {
    if (cubit) closeScreen();
  }
};

// With nothing stored, the default focus length is 15 minutes, so 900 seconds are left and the
// dial is full. Opening alone must not store a session.
TEST_F(FocusTimerTest, FreshTimerShowsAFullDefaultFocusInterval) {
  openScreen();
  EXPECT_EQ(cubit->timerNotifier().value(), (TimerState{1.0, "15:00"}));
  EXPECT_EQ(now(), (Step{PomodoroMode::focus, 900, 1, false}));
  EXPECT_EQ(cubit->state().settingsScreenModel, PomodoroSettingsScreenModel::empty());
  EXPECT_EQ(cubit->state().studyPrompts.size(), 30u);
  EXPECT_FALSE(stored());
}

// Checks the order of intervals for long-break intervals 2, 1 and 3. With 1 there is no short
// break at all: the first focus end leads straight to the long break. The last row of each case is
// stopped and back at focus interval 1.
TEST_F(FocusTimerTest, ACycleRunsThroughItsIntervalsAndResets) {
  struct Case {
    int interval;
    std::vector<Step> boundaries;  // the state after each interval's end
  } cases[] = {
      {2,
       {{PomodoroMode::shortBreak, 120, 1, true},
        {PomodoroMode::focus, 60, 2, true},
        {PomodoroMode::longBreak, 180, 2, true},
        {PomodoroMode::focus, 60, 1, false}}},
      {1, {{PomodoroMode::longBreak, 180, 1, true}, {PomodoroMode::focus, 60, 1, false}}},
      {3,
       {{PomodoroMode::shortBreak, 120, 1, true},
        {PomodoroMode::focus, 60, 2, true},
        {PomodoroMode::shortBreak, 120, 2, true},
        {PomodoroMode::focus, 60, 3, true},
        {PomodoroMode::longBreak, 180, 3, true},
        {PomodoroMode::focus, 60, 1, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "long-break interval " << c.interval);
    useShortDurations(c.interval);
    openScreen();
    cubit->startStopTimer();
    stores.manual->runUntilIdle();
    for (const auto& expected : c.boundaries) {
      // The step is read afresh on each pass, so it lands exactly on the next end: 60, 120, 60 and
      // 180 seconds for interval 2.
      stores.manual->advance(seconds(cubit->remainingSeconds()));
      EXPECT_EQ(now(), expected);
    }
    EXPECT_FALSE(stored()) << "the completed cycle leaves no stored session";
    EXPECT_FALSE(pendingEnd());
    closeScreen();
  }
}

// Crosses three ends in four minutes: focus at 1, short break at 3, focus at 4. The two focus ends
// raise the flag, and the flagged states already carry the mode of the break that follows, hence
// shortBreak and longBreak.
TEST_F(FocusTimerTest, OnlyAFocusEndInTheForegroundRaisesTheListenerFlag) {
  useShortDurations(2);
  openScreen();
  cubit->startStopTimer();
  stores.manual->advance(minutes(1) + minutes(2) + minutes(1));  // focus, short break, focus
  std::vector<PomodoroMode> flagged;
  for (const auto& s : emitted)
    if (s.enableBlocListener) flagged.push_back(s.pomodoroMode);
  EXPECT_EQ(flagged, (std::vector<PomodoroMode>{PomodoroMode::shortBreak, PomodoroMode::longBreak}));
  EXPECT_FALSE(cubit->state().enableBlocListener) << "the next interval's start lowers it again";
}

TEST_F(FocusTimerTest, TickUpdatesTheDialAndTheWidgetKeysWithoutReloading) {
  useShortDurations();
  openScreen();
  cubit->startStopTimer();
  stores.manual->runUntilIdle();
  // Counted after the start has settled, so a reload caused by starting is not charged to the
  // ticks.
  const auto reloads = bridge->reloads.size();
  // 15 of 60 seconds gone leaves 45, so the dial fraction is 45 / 60 = 0.75 and the widget gets
  // "75".
  stores.manual->advance(seconds(15));
  EXPECT_EQ(cubit->timerNotifier().value(), (TimerState{0.75, "0:45"}));
  EXPECT_EQ(bridge->values["_timerValue"], "0:45");
  EXPECT_EQ(bridge->values["_timerPercentage"], "75");
  EXPECT_EQ(bridge->reloads.size(), reloads) << "ticks never reload the widget";
}

TEST_F(FocusTimerTest, EndNotificationFollowsStartPauseAndTheNextInterval) {
  useShortDurations();
  openScreen();
  cubit->startStopTimer();
  auto note = pendingEnd();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->title, "Focus session complete");
  EXPECT_EQ(note->body, "Nice work. Time for a break.");
  EXPECT_EQ(note->fireAtMs, at(minutes(1)).millisecondsSinceEpoch());
  EXPECT_EQ(note->soundFile, "pnr_notification.caf");

  // Moves exactly to the focus end. The break then starts by itself and its notification is due
  // two minutes from this new now, three minutes after the first start.
  stores.manual->advance(seconds(60));
  EXPECT_EQ(platformNotifications->delivered().size(), 1u) << "the focus end was delivered";
  note = pendingEnd();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->title, "Break's over");
  EXPECT_EQ(note->fireAtMs, at(minutes(2)).millisecondsSinceEpoch());

  cubit->startStopTimer();  // pause
  EXPECT_FALSE(pendingEnd());
}

// Turning sound off must not drop the notification: it stays pending, with its sound flag false
// and its sound file empty.
TEST_F(FocusTimerTest, SoundOffSchedulesASilentNotification) {
  notifications->updateNotificationPreferences(false, true);
  useShortDurations();
  openScreen();
  cubit->startStopTimer();
  ASSERT_TRUE(pendingEnd());
  EXPECT_FALSE(pendingEnd()->sound);
  EXPECT_EQ(pendingEnd()->soundFile, "");
}

TEST_F(FocusTimerTest, PauseKeepsTheRemainderAndResumeCountsOnFromIt) {
  useShortDurations();
  openScreen();
  cubit->startStopTimer();
  stores.manual->advance(seconds(10));
  cubit->startStopTimer();
  stores.manual->runUntilIdle();
  EXPECT_EQ(now(), (Step{PomodoroMode::focus, 50, 1, false}));
  auto session = stored();
  ASSERT_TRUE(session);
  // A paused session has no end time; it holds 60 - 10 = 50 seconds as its remainder, and the
  // widget's end key becomes "0".
  EXPECT_EQ(*session, (PomodoroSessionModel{.remainingSeconds = 50, .totalSeconds = 60}));
  EXPECT_EQ(bridge->values["_sessionEndAtMs"], "0");

  stores.manual->advance(minutes(5));
  EXPECT_EQ(cubit->remainingSeconds(), 50) << "a paused timer does not count";
  cubit->startStopTimer();
  // Resuming sets a new end, 50 seconds from now, so the five paused minutes do not count against
  // the interval.
  EXPECT_EQ(cubit->endTime(), at(seconds(50)));
  stores.manual->advance(seconds(50));
  EXPECT_EQ(cubit->state().pomodoroMode, PomodoroMode::shortBreak);
}

TEST_F(FocusTimerTest, RestoreAfterARestartContinuesWithoutDrift) {
  useShortDurations();
  openScreen();
  stores.manual->advance(milliseconds(300));  // start between whole seconds
  cubit->startStopTimer();
  const auto end = cubit->endTime();
  stores.manual->advance(milliseconds(20'700));
  closeScreen();

  for (int reopen = 0; reopen < 3; ++reopen) {
    SCOPED_TRACE(reopen);
    stores.manual->advance(milliseconds(4'450));  // the app is closed
    openScreen();
    EXPECT_TRUE(cubit->runningNotifier().value());
    EXPECT_EQ(cubit->endTime(), end) << "the stored end is kept";
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->endAt, end);
    ASSERT_TRUE(pendingEnd());
    EXPECT_EQ(pendingEnd()->fireAtMs, end->millisecondsSinceEpoch());
    closeScreen();
  }
  openScreen();
  // By now 34.05 seconds have run, so 25.95 are left and the end falls between whole seconds
  // counted from this opening. The mode must still be focus one microsecond before the end and
  // change on the end itself.
  stores.manual->advance(std::chrono::microseconds(end->microsecondsSinceEpoch() - stores.manual->nowMicros() - 1));
  EXPECT_EQ(cubit->state().pomodoroMode, PomodoroMode::focus) << "not a moment early";
  stores.manual->advance(std::chrono::microseconds(1));
  EXPECT_EQ(cubit->state().pomodoroMode, PomodoroMode::shortBreak);
}

// A full cycle here lasts 1 + 2 + 1 + 3 = 7 minutes, so 30 minutes would cover several. Reopening
// still moves on by one interval and leaves the short break stopped at its full 120 seconds.
TEST_F(FocusTimerTest, GapOfSeveralIntervalsAdvancesOnlyOneAndStops) {
  useShortDurations();
  openScreen();
  cubit->startStopTimer();
  closeScreen();
  stores.manual->advance(minutes(30));  // focus, short break, focus, long break all passed

  // Taken after the gap but before reopening, so the later comparison shows that opening delivers
  // nothing more.
  const auto delivered = platformNotifications->delivered().size();
  openScreen();
  EXPECT_EQ(now(), (Step{PomodoroMode::shortBreak, 120, 1, false}));
  EXPECT_EQ(cubit->timerNotifier().value(), (TimerState{1.0, "2:00"}));
  EXPECT_FALSE(pendingEnd()) << "a stopped break has no notification";
  EXPECT_EQ(platformNotifications->delivered().size(), delivered);
  for (const auto& s : emitted) EXPECT_FALSE(s.enableBlocListener) << "no celebration for an end noticed late";
  auto session = stored();
  ASSERT_TRUE(session);
  EXPECT_EQ(*session, (PomodoroSessionModel{.pomodoroMode = PomodoroMode::shortBreak, .remainingSeconds = 120,
                                            .totalSeconds = 120}));
}

TEST_F(FocusTimerTest, RestoreTable) {
  struct Case {
    const char* note;
    PomodoroSessionModel session;  // endAt relative offsets are filled in below
    // Seconds from now to the stored end; negative means it passed while the screen was closed. It
    // then outweighs the stored remainder: the second case has 10 seconds left on paper but counts
    // as finished.
    std::optional<int> endInSeconds;
    Step expected;
    bool storedAfter;
  } cases[] = {
      {"paused: same remainder, still paused", {.pomodoroMode = PomodoroMode::shortBreak, .remainingSeconds = 77, .totalSeconds = 120, .focusIntervals = 1},
       std::nullopt, {PomodoroMode::shortBreak, 77, 1, false}, true},
      {"running focus past its end with the counter at the interval: long break",
       {.pomodoroMode = PomodoroMode::focus, .isRunning = true, .remainingSeconds = 10, .totalSeconds = 60, .focusIntervals = 2},
       -5, {PomodoroMode::longBreak, 180, 2, false}, true},
      {"running long break past its end: the whole timer resets",
       {.pomodoroMode = PomodoroMode::longBreak, .isRunning = true, .totalSeconds = 180, .focusIntervals = 2},
       -1, {PomodoroMode::focus, 60, 1, false}, false},
      {"zero-length session is removed", {.remainingSeconds = 0, .totalSeconds = 0}, std::nullopt,
       {PomodoroMode::focus, 60, 1, false}, false},
  };
  // Copies the case because endAt has to be filled in from the clock at this moment.
  for (auto c : cases) {
    SCOPED_TRACE(c.note);
    useShortDurations();
    if (c.endInSeconds) c.session.endAt = at(seconds(*c.endInSeconds));
    store(c.session);
    const bool paused = !c.session.isRunning && c.session.totalSeconds > 0;
    // Gives a paused case a leftover notification, so the check for none pending shows that
    // restoring clears it. The zero-length case is not paused in this sense, since its total is 0.
    if (paused) notifications->schedule("stale", "stale", at(minutes(9)));
    openScreen();
    EXPECT_EQ(now(), c.expected);
    EXPECT_EQ(stored().has_value(), c.storedAfter);
    EXPECT_FALSE(pendingEnd()) << "nothing runs, so nothing is scheduled";
    closeScreen();
    stores.preferences->clearPomodoroSession();
  }
}

TEST_F(FocusTimerTest, UnreadableStoredSessionIsRemoved) {
  stores.preferences->setPomodoroSession("{not json");
  openScreen();
  EXPECT_EQ(now(), (Step{PomodoroMode::focus, 900, 1, false}));
  EXPECT_FALSE(stores.preferences->getPomodoroSession());
}

TEST_F(FocusTimerTest, WidgetToggleThroughThePortRestoresTheStoredSession) {
  useShortDurations();
  openScreen();
  cubit->startStopTimer();
  stores.manual->advance(seconds(5));
  // The widget's background process pauses the session and signals the port.
  store({.remainingSeconds = 40, .totalSeconds = 60});
  const auto reloads = bridge->reloads.size();
  ASSERT_TRUE(sendToPort(stores.data.path(), kPomodoroWidgetSyncPort, ""));
  // The port signal arrives through real input and output while the cubit's work runs on the
  // manual loop, so both are pumped in turn. The loop stops once the timer does, or after 200
  // waits of at most 10 ms. The stored 40 differs from the 55 the clock would give, which proves
  // that the session was re-read.
  for (int i = 0; i < 200 && cubit->runningNotifier().value(); ++i) {
    stores.io.run_one_for(milliseconds(10));
    stores.manual->runUntilIdle();
  }
  EXPECT_EQ(now(), (Step{PomodoroMode::focus, 40, 1, false}));
  EXPECT_FALSE(pendingEnd());
  EXPECT_GT(bridge->reloads.size(), reloads);
}

TEST_F(FocusTimerTest, ClosedScreenReleasesThePortName) {
  openScreen();
  EXPECT_TRUE(std::filesystem::exists(namedPortPath(stores.data.path(), kPomodoroWidgetSyncPort)));
  closeScreen();
  EXPECT_FALSE(sendToPort(stores.data.path(), kPomodoroWidgetSyncPort, ""));
}

// Covers both outcomes of a return. With matching sessions the timer runs on at 60 - 20 = 40; with
// a differing stored one, its paused 33 seconds win over the cubit's own 40.
TEST_F(FocusTimerTest, ReturnToTheForeground) {
  useShortDurations();
  openScreen();
  cubit->startStopTimer();
  stores.manual->advance(seconds(20));

  // Unchanged stored session: only the time is corrected.
  cubit->onAppResumed();
  stores.manual->runUntilIdle();
  EXPECT_EQ(now(), (Step{PomodoroMode::focus, 40, 1, true}));

  // Paused by the widget meanwhile: the paused state is adopted.
  store({.remainingSeconds = 33, .totalSeconds = 60});
  cubit->onAppResumed();
  stores.manual->runUntilIdle();
  EXPECT_EQ(now(), (Step{PomodoroMode::focus, 33, 1, false}));
}

TEST_F(FocusTimerTest, ChangedSettingsStopAndResetARunningTimer) {
  useShortDurations();
  openScreen();
  cubit->startStopTimer();
  stores.manual->advance(seconds(10));
  PomodoroSettingsScreenModel settings;
  settings.pomodoroTimer = {"5 Minutes", "5"};
  stores.preferences->setPomodoroSettingScreen(json::encode(settings.toJson()));
  // Signals after the new settings are stored, because the cubit reads them from the preferences.
  // It lowers the flag itself and drops the 10 seconds already run, giving a fresh 5 * 60 = 300.
  notifier->setValue(true);
  stores.manual->runUntilIdle();
  EXPECT_FALSE(notifier->value());
  EXPECT_EQ(now(), (Step{PomodoroMode::focus, 300, 1, false}));
  EXPECT_EQ(cubit->timerNotifier().value().time, "5:00");
  EXPECT_FALSE(stored());
  EXPECT_FALSE(pendingEnd());
}

// An idle timer with nothing stored counts as in sync. Once it runs, a difference of 1000
// microseconds in the end time is enough to report a mismatch.
TEST_F(FocusTimerTest, OutOfSyncComparesWhatMatters) {
  useShortDurations();
  openScreen();
  auto outOfSync = [&] { return stores.run(cubit->hasStoredSessionOutOfSync()); };
  EXPECT_FALSE(outOfSync()) << "nothing stored";
  cubit->startStopTimer();
  stores.manual->runUntilIdle();
  EXPECT_FALSE(outOfSync());
  auto session = *stored();
  session.endAt = DateTime::fromMicrosecondsSinceEpoch(session.endAt->microsecondsSinceEpoch() + 1000);
  store(session);
  EXPECT_TRUE(outOfSync()) << "end times differ by a millisecond";
  session.endAt = std::nullopt;
  session.isRunning = false;
  store(session);
  EXPECT_TRUE(outOfSync()) << "running differs";
}

TEST_F(FocusTimerTest, StudyPromptsAndTurningThemOff) {
  openScreen();
  const auto& prompts = cubit->state().studyPrompts;
  ASSERT_EQ(prompts.size(), 30u);
  EXPECT_EQ(prompts.front(), "Make a cup of tea or refill your water bottle. Staying hydrated is important!");
  EXPECT_EQ(prompts.back().substr(0, 30), "Roll out your shoulders and st");
  const auto prompt = cubit->getStudyPrompt();
  // The prompt is picked at random, so the test checks membership rather than a fixed text.
  EXPECT_NE(std::ranges::find(prompts, prompt), prompts.end());

  PomodoroSettingsScreenModel settings;
  settings.isStudyBreakPrompts = true;
  stores.preferences->setPomodoroSettingScreen(json::encode(settings.toJson()));
  // Loads the enabled setting into the state first, so that turning it off is a real change. The
  // result is then checked in the state and in the stored JSON.
  stores.run(cubit->getPomodoroTimerSettings());
  cubit->startStopTimer();
  stores.run(cubit->turnOffStudyBreakPrompts());
  EXPECT_FALSE(cubit->state().settingsScreenModel.isStudyBreakPrompts);
  EXPECT_TRUE(cubit->runningNotifier().value()) << "turning prompts off does not reset the timer";
  EXPECT_NE(stores.preferences->getPomodoroSettingScreen()->find(R"("isStudyBreakPrompts":false)"), std::string::npos);
}

TEST_F(FocusTimerTest, UnreadableSettingsEmitTheSettingsErrorState) {
  stores.preferences->setPomodoroSettingScreen("[1,2]");
  openScreen();
  // Searches the recorded states, because a later copyWith returns kind to none and the current
  // state may no longer show the error. The stored text is valid JSON but an array, not a settings
  // object.
  auto error = std::ranges::find(emitted, PomodoroStateKind::pomodoroSettingsErrorState, &PomodoroCounterScreenState::kind);
  ASSERT_NE(error, emitted.end());
  EXPECT_TRUE(error->isSettingsError);
  EXPECT_EQ(error->errorMessage, "Something went wrong");
  EXPECT_EQ(cubit->timerNotifier().value().time, "0:00") << "the durations keep their previous values";
}

}  // namespace
}  // namespace pomodoro_counter_screen_cubit_test
}  // namespace plannora
