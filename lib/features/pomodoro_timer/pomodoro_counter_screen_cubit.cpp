/*
 * Runs the focus timer through focus, short break and long break, and keeps the stored session,
 * the end notification and the home widget in step with it. While it runs, endTime_ is what counts
 * and each tick works out remaining_ from the clock; while it is paused, endTime_ is empty and
 * remaining_ holds the time. At the end of an interval onTick lets timeControl pick the next one
 * and starts it. When the app resumes or the widget sends a message, memory is compared with the
 * stored session, and the stored one wins if they differ.
 */
#include "lib/features/pomodoro_timer/pomodoro_counter_screen_cubit.h"

#include <algorithm>

#include "lib/features/pomodoro_timer/pomodoro_study_prompts.h"
#include "lib/features/pomodoro_timer/pomodoro_widget_payload.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace plannora {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

}  // namespace

PomodoroCounterScreenCubit::PomodoroCounterScreenCubit(Dependencies dependencies)
    : Cubit(PomodoroCounterScreenState{}), deps_(std::move(dependencies)) {
  // Without a data directory, or when the port can't be opened, the timer still works; it just
  // hears nothing from the widget.
  if (!deps_.dataDir.empty()) {
    // The port lives no longer than the cubit (close() and the destructor close it), and a
    // closed port never calls its handler.
    auto port = ReceivePort::open(deps_.dataDir, std::string(kPomodoroWidgetSyncPort), clock().executor(),
                                  [this](std::string) { onPortMessage(); });
    if (port)
      port_ = std::move(*port);
    else
      log::debug("PomodoroCounterScreenCubit: no widget port: {}", port.error().message);
  }
  if (deps_.settingsNotifier)
    settingsListener_ = deps_.settingsNotifier->addListener([this] { onSettingsChanged(); });
}

// Repeats part of close() so that a cubit destroyed without it leaves no handler behind that
// points at it.
PomodoroCounterScreenCubit::~PomodoroCounterScreenCubit() {
  if (port_) port_->close();
  if (deps_.settingsNotifier) deps_.settingsNotifier->removeListener(settingsListener_);
}

void PomodoroCounterScreenCubit::open() {
  // The cubit is a parameter, not a capture: parameters are copied into the coroutine's frame,
  // while captures would die with this temporary lambda at the first wait. The timer comes first,
  // then sounds and prompts.
  launch("open focus timer", [](PomodoroCounterScreenCubit* self) -> Task<void> {
    co_await self->initTimerSession();
    co_await self->getAudioData();
    co_await self->getStudyPrompts();
  }(this));
}

void PomodoroCounterScreenCubit::onAppResumed() { launch("focus timer resumed", resumeTask()); }

Task<void> PomodoroCounterScreenCubit::resumeTask() {
  const bool outOfSync = co_await hasStoredSessionOutOfSync();
  // With matching sessions only the clock has moved on, so catching up is enough; otherwise the
  // stored session replaces the one in memory.
  if (!outOfSync) {
    syncFromWallClock();
    co_return;
  }
  const bool restored = co_await restoreSession();
  (void)restored;
}

// ---- settings and durations ----

int PomodoroCounterScreenCubit::secondsOf(const PomodoroTimer& option) const {
  // Minutes to seconds, with negative numbers counted as 0: 25 gives 1500.
  return std::max(0, pomodoroOptionNumber(option)) * 60;
}

Task<void> PomodoroCounterScreenCubit::initTimerSession() {
  // Nothing is published yet, so the dial doesn't flash the full focus time before a stored
  // session is restored. Settings must come first, because they overwrite remaining_ and total_,
  // which the restore then replaces.
  co_await getPomodoroTimerSettings(false);
  const bool restored = co_await restoreSession();
  if (!restored && !isClosed()) publishTimerState();
}

Task<void> PomodoroCounterScreenCubit::getPomodoroTimerSettings(bool updateDisplay) {
  auto settings = co_await deps_.getSettings->call(NoParams{});
  // The cubit may have been closed during the wait, so this is checked before anything is changed
  // or emitted.
  if (isClosed()) co_return;
  if (!settings) {
    emit(state().pomodoroSettingsErrorState(settings.error().message()));
    co_return;
  }
  remaining_ = total_ = secondsOf(settings->pomodoroTimer);
  if (updateDisplay) publishTimerState();
  longBreakInterval_ = pomodoroOptionNumber(settings->longBreakInterval);
  PomodoroCounterScreenState::Changes changes{.enableBlocListener = false, .settingsScreenModel = *settings};
  if (updateDisplay) changes.pomodoroMode = PomodoroMode::focus;
  emit(state().copyWith(changes));
}

void PomodoroCounterScreenCubit::onSettingsChanged() {
  if (isClosed() || !deps_.settingsNotifier->value()) return;
  // The flag is lowered before the work starts; if that calls this listener again, the check above
  // ends the nested call.
  deps_.settingsNotifier->setValue(false);
  launch("reload focus settings", getPomodoroTimerSettings(true));
  // The countdown stops now, on the lengths then in the state; if the reload ends later, it puts
  // the new focus length on the dial.
  resetTimer();
}

// ---- the clock ----

int PomodoroCounterScreenCubit::remainingFromClock() const {
  // No end time means the timer is paused, and the kept value is the answer.
  if (!endTime_) return remaining_;
  const std::int64_t micros = endTime_->microsecondsSinceEpoch() - clock().nowMicros();
  // Part seconds are cut off, so 59.9 s reads 59, and an end in the past reads 0.
  return static_cast<int>(std::max<std::int64_t>(0, micros / kMicrosPerSecond));
}

void PomodoroCounterScreenCubit::publishTimerState() {
  // A zero-length interval shows an empty dial rather than a division by zero.
  timer_.setValue({pomodoroProgress(remaining_, total_), pomodoroDisplayString(remaining_)});
}

void PomodoroCounterScreenCubit::startStopTimer() {
  if (running_.value())
    pause();
  else
    start();
}

void PomodoroCounterScreenCubit::start(std::optional<DateTime> keepEnd) {
  ticker_.cancel();
  // A restored session keeps its stored end, so time spent away counts; otherwise the end is now
  // plus remaining_.
  endTime_ = keepEnd ? *keepEnd : DateTime::fromMicrosecondsSinceEpoch(clock().nowMicros() + remaining_ * kMicrosPerSecond);
  armTicker();
  running_.setValue(true);
  scheduleEndNotification();
  // Must follow the lines that set endTime_ and running_, since the saved session is read from
  // them.
  persistSession();
  // Lowers enableBlocListener again, which timeControl may have raised at the end of a focus
  // interval.
  emit(state().copyWith({.enableBlocListener = false}));
}

void PomodoroCounterScreenCubit::armTicker() {
  // Ticks land on whole seconds before the end, so the end is noticed on time even when the
  // end time was kept from a stored session.
  const std::int64_t left = endTime_->microsecondsSinceEpoch() - clock().nowMicros();
  // With 90.4 s left the offset is 0.4 s: one short timer fires at 90 s left and the ticks then
  // follow each second. An offset of 0 needs no such first step.
  const std::int64_t offset = left > 0 ? left % kMicrosPerSecond : 0;
  if (offset == 0) {
    ticker_ = Timer::periodic(std::chrono::seconds(1), [this] { onTick(); });
    return;
  }
  ticker_ = Timer::once(std::chrono::microseconds(offset), [this] {
    // The periodic timer is set before onTick runs, because onTick may put the next interval's
    // timer in ticker_, and this assignment would then overwrite it.
    ticker_ = Timer::periodic(std::chrono::seconds(1), [this] { onTick(); });
    onTick();
  });
}

void PomodoroCounterScreenCubit::pause() {
  ticker_.cancel();
  // From here remaining_, as last written, is the length that start() will count from. The
  // notification is cancelled too, or it would announce the end of a paused interval.
  endTime_.reset();
  running_.setValue(false);
  if (deps_.notifications) deps_.notifications->cancel();
  persistSession();
  emit(state().copyWith({.enableBlocListener = false}));
}

void PomodoroCounterScreenCubit::onTick() {
  const int left = remainingFromClock();
  if (left > 0) {
    remaining_ = left;
    publishTimerState();
    updateAppWidget(false);
    return;
  }
  // Less than a second left reads 0:00, but the interval ends at its end time, not before: a
  // late tick must not end it early (the end notification, due at the end, would be replaced
  // by the next interval's before it fired).
  const std::int64_t micros = endTime_ ? endTime_->microsecondsSinceEpoch() - clock().nowMicros() : 0;
  if (micros > 0) {
    remaining_ = 0;
    publishTimerState();
    // With 0.3 s left the dial shows 0:00, and this single timer replaces the periodic one to come
    // back at the real end.
    ticker_ = Timer::once(std::chrono::microseconds(micros), [this] { onTick(); });
    return;
  }
  ticker_.cancel();
  timeControl(true);
  // After the long break the round is over and the timer resets to a stopped focus interval; in
  // the other cases the next interval starts by itself.
  if (state().pomodoroMode == PomodoroMode::focusSessionsCompleted)
    resetTimer();
  else
    start();
}

// Moves to the next mode and its length but starts nothing; the caller decides that. The notify
// flag only has an effect when a focus interval ends.
void PomodoroCounterScreenCubit::timeControl(bool notify) {
  const PomodoroMode mode = state().pomodoroMode;
  if (mode == PomodoroMode::focusSessionsCompleted) return;
  running_.setValue(false);
  const auto& settings = state().settingsScreenModel;
  switch (mode) {
    case PomodoroMode::focus: {
      // With a long break interval of 4, focus intervals 1, 2 and 3 lead to a short break and the
      // fourth to the long one.
      const bool shortBreak = focusCounter_ < longBreakInterval_;
      remaining_ = total_ = secondsOf(shortBreak ? settings.shortBreakTimer : settings.longBreakTimer);
      emit(state().copyWith({.enableBlocListener = notify,
                             .pomodoroMode = shortBreak ? PomodoroMode::shortBreak : PomodoroMode::longBreak}));
      break;
    }
    case PomodoroMode::shortBreak:
      remaining_ = total_ = secondsOf(settings.pomodoroTimer);
      // Counted when the break ends, so during a short break the counter still names the focus
      // interval just finished.
      ++focusCounter_;
      emit(state().copyWith({.enableBlocListener = false, .pomodoroMode = PomodoroMode::focus}));
      break;
    case PomodoroMode::longBreak:
      emit(state().copyWith({.enableBlocListener = false, .pomodoroMode = PomodoroMode::focusSessionsCompleted}));
      // The dial is not updated here and keeps the long break's values; the callers follow with
      // resetTimer().
      return;
    case PomodoroMode::focusSessionsCompleted: return;
  }
  publishTimerState();
}

// For an interval that ran out while nothing was ticking: goes one step ahead and leaves the next
// interval stopped at its full length, however long ago the end was.
void PomodoroCounterScreenCubit::advanceAfterExpiry() {
  timeControl(false);
  running_.setValue(false);
  publishTimerState();
  if (state().pomodoroMode == PomodoroMode::focusSessionsCompleted)
    resetTimer();
  else
    persistSession();
}

void PomodoroCounterScreenCubit::resetTimer() {
  ticker_.cancel();
  endTime_.reset();
  focusCounter_ = 1;
  running_.setValue(false);
  if (deps_.notifications) deps_.notifications->cancel();
  emit(state().copyWith({.enableBlocListener = false, .pomodoroMode = PomodoroMode::focus}));
  remaining_ = total_ = secondsOf(state().settingsScreenModel.pomodoroTimer);
  publishTimerState();
  // Comes last because the widget is given the session in memory, which must already hold the
  // reset values.
  saveSession(std::nullopt);
}

void PomodoroCounterScreenCubit::syncFromWallClock() {
  if (!running_.value() || !endTime_) return;
  const int left = remainingFromClock();
  if (left > 0) {
    remaining_ = left;
    publishTimerState();
    return;
  }
  // The interval ended unnoticed, so its ticker and end time are dropped before moving on.
  ticker_.cancel();
  remaining_ = 0;
  endTime_.reset();
  advanceAfterExpiry();
}

void PomodoroCounterScreenCubit::scheduleEndNotification() {
  if (!endTime_ || !deps_.notifications) return;
  const auto texts = pomodoroEndTexts(state().pomodoroMode);
  deps_.notifications->schedule(texts.title, texts.body, *endTime_);
}

// ---- the stored session ----

PomodoroSessionModel PomodoroCounterScreenCubit::sessionFromMemory() const {
  const bool running = running_.value();
  return {.pomodoroMode = state().pomodoroMode,
          .isRunning = running,
          .endAt = running ? endTime_ : std::nullopt,
          .remainingSeconds = remaining_,
          .totalSeconds = total_,
          .focusIntervals = focusCounter_};
}

void PomodoroCounterScreenCubit::persistSession() { saveSession(sessionFromMemory()); }

// A save is not the screen's work: leaving the screen right after a tap must not lose it. The
// task holds the use case, the bridge and the preferences by value and never touches the cubit.
// Nothing stored clears the session; the widget shows the session in memory either way.
void PomodoroCounterScreenCubit::saveSession(std::optional<PomodoroSessionModel> session) {
  spawn(clock().executor(),
        storeSessionAndWidget(deps_.setSession, deps_.widgetBridge, deps_.preferences, std::move(session),
                              sessionFromMemory()),
        "save focus session");
}

Task<void> PomodoroCounterScreenCubit::storeSessionAndWidget(
    std::shared_ptr<IUseCase<void, std::optional<PomodoroSessionModel>>> setSession,
    std::shared_ptr<HomeWidgetBridge> bridge, std::shared_ptr<ISharedPreferenceService> preferences,
    std::optional<PomodoroSessionModel> session, PomodoroSessionModel shown) {
  auto saved = co_await setSession->call(session);
  if (!saved) log::debug("PomodoroCounterScreenCubit: saving the session failed: {}", saved.error().message());
  // The widget is written after the save has finished, even if the save failed.
  if (!bridge) co_return;
  const std::string theme = preferences ? preferences->getTheme() : std::string("light");
  writePomodoroWidgetPayload(*bridge, shown, theme, true);
}

// Answers true when a stored session was taken over, and false when there is none, it can't be
// read or it has no length.
Task<bool> PomodoroCounterScreenCubit::restoreSession() {
  auto stored = co_await deps_.getSession->call(NoParams{});
  if (isClosed() || !stored || !*stored) co_return false;
  const PomodoroSessionModel session = **stored;
  // A session without a length can't be shown on the dial, so it is erased and the widget gets the
  // state in memory.
  if (session.totalSeconds <= 0) {
    const std::optional<PomodoroSessionModel> nothing;
    auto cleared = co_await deps_.setSession->call(nothing);
    (void)cleared;
    if (!isClosed()) updateAppWidget(true);
    co_return false;
  }
  focusCounter_ = session.focusIntervals;
  total_ = session.totalSeconds;
  remaining_ = session.remainingSecondsAt(DateTime::now());
  endTime_ = session.isRunning ? session.endAt : std::nullopt;
  // The mode is emitted before start(), which reads it from the state for the notification texts
  // and the saved session.
  emit(state().copyWith({.enableBlocListener = false, .pomodoroMode = session.pomodoroMode}));
  if (!session.isRunning) {
    ticker_.cancel();
    if (deps_.notifications) deps_.notifications->cancel();
    running_.setValue(false);
    publishTimerState();
    co_return true;
  }
  if (remaining_ > 0) {
    running_.setValue(false);
    publishTimerState();
    start(session.endAt);
    co_return true;
  }
  advanceAfterExpiry();
  co_return true;
}

Task<bool> PomodoroCounterScreenCubit::hasStoredSessionOutOfSync() {
  auto stored = co_await deps_.getSession->call(NoParams{});
  // Nothing usable in the store counts as in sync, so the session in memory is left alone.
  if (!stored || !*stored || (*stored)->totalSeconds <= 0) co_return false;
  const PomodoroSessionModel& s = **stored;
  const PomodoroSessionModel mine = sessionFromMemory();
  if (s.isRunning != mine.isRunning || s.pomodoroMode != mine.pomodoroMode) co_return true;
  if (s.isRunning) {
    // End times are compared in milliseconds, so a smaller difference doesn't cause a restore.
    auto ms = [](const std::optional<DateTime>& t) {
      return t ? std::optional<std::int64_t>(t->millisecondsSinceEpoch()) : std::nullopt;
    };
    co_return ms(s.endAt) != ms(mine.endAt);
  }
  // Seconds left are only compared while paused; in a running session they change all the time,
  // and the end time stands for them.
  co_return s.remainingSeconds != mine.remainingSeconds;
}

// The message's text is ignored: it only prompts a look at the stored session.
void PomodoroCounterScreenCubit::onPortMessage() {
  if (isClosed()) return;
  launch("focus widget toggle", portMessageTask());
}

Task<void> PomodoroCounterScreenCubit::portMessageTask() {
  if (isClosed()) co_return;
  const bool outOfSync = co_await hasStoredSessionOutOfSync();
  if (outOfSync) {
    const bool restored = co_await restoreSession();
    (void)restored;
  }
  if (isClosed()) co_return;
  // The widget is rewritten even when nothing differed.
  updateAppWidget(true);
}

void PomodoroCounterScreenCubit::updateAppWidget(bool reload) {
  if (!deps_.widgetBridge) return;
  const std::string theme = deps_.preferences ? deps_.preferences->getTheme() : std::string("light");
  writePomodoroWidgetPayload(*deps_.widgetBridge, sessionFromMemory(), theme, reload);
}

// ---- sounds and prompts ----

Task<void> PomodoroCounterScreenCubit::getAudioData() {
  if (isClosed() || !deps_.getAudioList) co_return;
  emit(state().loadingState());
  auto list = co_await deps_.getAudioList->call(NoParams{});
  if (isClosed()) co_return;
  if (!list) {
    emit(state().errorState(list.error().message()));
    co_return;
  }
  emit(state().copyWith({.audioList = list->audioList, .fetchingAudioList = false}));
}

Task<void> PomodoroCounterScreenCubit::getStudyPrompts() {
  if (isClosed()) co_return;
  emit(state().copyWith({.studyPrompts = builtInStudyPrompts()}));
}

std::string PomodoroCounterScreenCubit::getStudyPrompt() {
  const auto& prompts = state().studyPrompts;
  if (prompts.empty()) return "";
  // Both bounds are included, so 5 prompts give 0 to 4; an empty list had to return earlier, as
  // size minus 1 would wrap round.
  std::uniform_int_distribution<std::size_t> pick(0, prompts.size() - 1);
  return prompts[pick(random_)];
}

void PomodoroCounterScreenCubit::playAlertSound() {
  if (!deps_.alertPlayer) return;
  // Stopping first lets a new alert replace one that is still sounding.
  if (deps_.alertPlayer->isPlaying()) deps_.alertPlayer->stop();
  deps_.alertPlayer->play(kPomodoroAlertSound, AudioLoop::once);
}

Task<void> PomodoroCounterScreenCubit::turnOffStudyBreakPrompts() {
  auto settings = state().settingsScreenModel.copyWith({.isStudyBreakPrompts = false});
  const PomodoroSettingScreenParams params{settings};
  auto saved = co_await deps_.setSettings->call(params);
  (void)saved;
  if (isClosed()) co_return;
  // The new choice is shown whether or not the save succeeded.
  emit(state().copyWith({.settingsScreenModel = settings}));
}

void PomodoroCounterScreenCubit::close() {
  if (isClosed()) return;
  // The ticker, port and listener call back into this object, so they are stopped before the base
  // class closes. The stored session and the end notification are left as they are, so a running
  // interval outlives the screen.
  ticker_.cancel();
  if (port_) port_->close();
  if (deps_.settingsNotifier) deps_.settingsNotifier->removeListener(settingsListener_);
  settingsListener_ = 0;
  if (deps_.alertPlayer && deps_.alertPlayer->isPlaying()) deps_.alertPlayer->stop();
  Cubit::close();
}

}  // namespace plannora
