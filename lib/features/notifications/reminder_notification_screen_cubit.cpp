/*
 * Holds the reminder settings as one immutable-style state, edits it and keeps the backend in
 * step. Edits pass through change(), which checks the notification permission, emits a copy of the
 * state and restarts the save timer; the timer, or the app going to the background, then leads to
 * submit(). A refused edit starts the permission flow, guarded by a flag so that one flow runs at
 * a time. Sound and vibrate are mirrored locally once the backend has delivered or accepted them.
 * Closing hands a pending or running save to the outbox before the timer and tasks stop.
 */
#include "lib/features/notifications/reminder_notification_screen_cubit.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "lib/model/rules/date_formatter_util.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// Reads a number of one or two characters that must be used up entirely: "6" gives 6, while "",
// "123" and "6x" give none. from_chars does not skip leading blanks, so " 6" gives none too.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  if (text.empty() || text.size() > 2) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The search restarts at the beginning after each erase, so a match formed by joining the two
// sides is removed as well. The pattern must not be empty, since an empty one is found forever.
void eraseAll(std::string& text, std::string_view what) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
}

}  // namespace

// An empty field in the changes means "leave as it is", so this cannot reset an optional to none.
// Callers clear the message with "" instead, and load() assigns the task time directly.
ReminderNotificationScreenState ReminderNotificationScreenState::copyWith(const Changes& c) const {
  ReminderNotificationScreenState s = *this;
  if (c.isReminderEnable) s.isReminderEnable = *c.isReminderEnable;
  if (c.isSoundEnable) s.isSoundEnable = *c.isSoundEnable;
  if (c.isVibrateEnable) s.isVibrateEnable = *c.isVibrateEnable;
  if (c.isClassReminderEnable) s.isClassReminderEnable = *c.isClassReminderEnable;
  if (c.isExamReminderEnable) s.isExamReminderEnable = *c.isExamReminderEnable;
  if (c.isTaskReminderEnable) s.isTaskReminderEnable = *c.isTaskReminderEnable;
  if (c.isXtraReminderEnable) s.isXtraReminderEnable = *c.isXtraReminderEnable;
  if (c.selectedRemindMeBefore) s.selectedRemindMeBefore = *c.selectedRemindMeBefore;
  if (c.selectedRemindMeBeforeForXtra) s.selectedRemindMeBeforeForXtra = *c.selectedRemindMeBeforeForXtra;
  if (c.selectedRemindMeBeforeForExam) s.selectedRemindMeBeforeForExam = *c.selectedRemindMeBeforeForExam;
  if (c.selectedTaskReminderTime) s.selectedTaskReminderTime = c.selectedTaskReminderTime;
  if (c.stateEnum) s.stateEnum = c.stateEnum;
  if (c.message) s.message = c.message;
  if (c.permissionStatus) s.permissionStatus = *c.permissionStatus;
  return s;
}

// Works on an upper-cased copy, so "am" and "AM" read alike. "12:30 am" splits at the colon into
// hour 12 and minute 30, and midnight's 12 becomes 0, giving 00:30 today; "6:00 PM" gives 18:00.
std::optional<DateTime> parseTaskReminderTime(const std::string& stored, const DateTime& today) {
  std::string text = stored;
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::ranges::transform(text, text.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const bool afternoon = text.find("AM") == std::string::npos;
  std::string minutePart = text.substr(colon + 1);
  // The marker goes together with its leading blank, so "00 PM" leaves "00"; any other leftover
  // makes wholeNumber() refuse the minutes.
  eraseAll(minutePart, " AM");
  eraseAll(minutePart, " PM");
  std::optional<int> hour = wholeNumber(std::string_view(text).substr(0, colon));
  std::optional<int> minute = wholeNumber(minutePart);
  // Out-of-range numbers would roll over into another day; they read as no time at all.
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  // Noon is already right as 12, so "12:15 PM" stays 12:15 and only smaller hours move by 12.
  if (afternoon && *hour < 12) *hour += 12;
  if (!afternoon && *hour == 12) *hour = 0;
  return DateTime::local(today.year(), today.month(), today.day(), *hour, *minute);
}

namespace {

// Takes the whole state rather than the last edit, so each save replaces every setting and a later
// save makes an earlier one redundant. A task time that was never chosen is sent as an empty
// string.
SetReminderNotificationParams saveParams(const ReminderNotificationScreenState& s) {
  return {.reminderMain = s.isReminderEnable,
          .sound = s.isSoundEnable,
          .vibrate = s.isVibrateEnable,
          .classReminder = s.isClassReminderEnable,
          .examReminder = s.isExamReminderEnable,
          .taskReminder = s.isTaskReminderEnable,
          .extraReminder = s.isXtraReminderEnable,
          .classReminderTime = minutes(s.selectedRemindMeBefore.value),
          .examReminderTime = minutes(s.selectedRemindMeBeforeForExam.value),
          .taskReminderTime =
              s.selectedTaskReminderTime ? DateFormatterUtil::timeFormatAMPM(s.selectedTaskReminderTime) : "",
          .extraReminderTime = minutes(s.selectedRemindMeBeforeForXtra.value)};
}

// Keeps the stored preferences and the running local notification manager on the same pair of
// values. Either may be absent and is then skipped.
void storeSoundAndVibrate(const ReminderNotificationScreenCubit::Deps& deps, bool sound, bool vibrate) {
  if (deps.preferences) {
    deps.preferences->setReminderNotificationSound(sound);
    deps.preferences->setReminderNotificationVibrate(vibrate);
  }
  if (deps.localNotifications) deps.localNotifications->updateNotificationPreferences(sound, vibrate);
}

// The save of a closed screen, from the outbox: everything it needs is held by value.
Task<bool> saveDetached(ReminderNotificationScreenCubit::Deps deps, SetReminderNotificationParams params) {
  // Both parameters are copies in the coroutine's own frame, so they outlast the await even though
  // the cubit is gone.
  auto request = deps.setReminder->call(params);
  const Result<ReminderNotificationResponseModel> answer = co_await std::move(request);
  // False reports the save as not done, for a transport error as well as for an answer without
  // success, and leaves the local preferences untouched.
  if (!answer || !answer->success) co_return false;
  storeSoundAndVibrate(deps, params.sound, params.vibrate);
  co_return true;
}

}  // namespace

// When the app goes to the background, an active timer means an edit is still unsaved. It is
// cancelled before onSubmit() so that the same edit is not saved a second time later; with no
// timer running there is nothing to flush.
ReminderNotificationScreenCubit::ReminderNotificationScreenCubit(Deps deps)
    : Cubit(ReminderNotificationScreenState{}), deps_(std::move(deps)) {
  // The subscription ends at close() (or with the cubit), so `this` is alive in it.
  if (deps_.outbox)
    background_ = deps_.outbox->goingToBackground().listen([this](const SaveOutbox::GoingToBackground&) {
      if (!saveTimer_.isActive()) return;
      saveTimer_.cancel();
      onSubmit();
    });
}

void ReminderNotificationScreenCubit::onInit() { launch("reminders: load", load()); }

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ReminderNotificationScreenCubit::load() {
  const NoParams none;  // lives across the await: the use case takes it by reference
  auto request = deps_.getReminder->call(none);
  const Result<ReminderNotificationResponseModel> answer = co_await std::move(request);
  if (!answer) {
    emit(state().copyWith({.stateEnum = ReminderNotificationScreenStateEnum::failed, .message = answer.error().message()}));
    co_return;
  }
  // An answer without success changes nothing: the switches keep their values and no message is
  // shown.
  if (!answer->success) co_return;
  const ReminderNotificationData& d = answer->data;
  // Starts from the current state, so the permission status, which may have been read while the
  // request was running, survives the load.
  ReminderNotificationScreenState next = state().copyWith({.isReminderEnable = d.reminderMain,
                                                           .isSoundEnable = d.sound,
                                                           .isVibrateEnable = d.vibrate,
                                                           .isClassReminderEnable = d.classReminder,
                                                           .isExamReminderEnable = d.examReminder,
                                                           .isTaskReminderEnable = d.taskReminder,
                                                           .isXtraReminderEnable = d.extraReminder,
                                                           .selectedRemindMeBefore = d.classReminderTime,
                                                           .selectedRemindMeBeforeForXtra = d.extraReminderTime,
                                                           .selectedRemindMeBeforeForExam = d.examReminderTime,
                                                           .stateEnum = ReminderNotificationScreenStateEnum::none});
  // Assigned directly because copyWith() would ignore none: an unreadable or empty stored time
  // must clear the old one.
  next.selectedTaskReminderTime = parseTaskReminderTime(d.taskReminderTime, DateTime::now());
  emit(std::move(next));
  // The backend's values overwrite the local ones, so this device follows settings saved
  // elsewhere.
  storeSoundAndVibrate(deps_, d.sound, d.vibrate);
}

void ReminderNotificationScreenCubit::onPermissionAsk() { launch("reminders: permission status", readPermission()); }

Task<void> ReminderNotificationScreenCubit::readPermission() {
  auto reading = deps_.permissions->status(AppPermission::notification);
  const PermissionStatus status = co_await std::move(reading);
  emit(state().copyWith({.permissionStatus = status}));
}

// Only the first return re-reads the status; the flag is never reset, so later returns leave it to
// the permission flow.
void ReminderNotificationScreenCubit::onAppResumed() {
  if (statusReReadAfterResume_) return;
  statusReReadAfterResume_ = true;
  onPermissionAsk();
}

// The gate for every edit. The state starts out as granted, so edits pass until a status read says
// otherwise. A refused edit is dropped, not queued: after the flow grants the permission, the user
// has to repeat it, apart from the main switch, which the flow turns on itself.
void ReminderNotificationScreenCubit::change(const ReminderNotificationScreenState::Changes& changes) {
  if (state().permissionStatus != PermissionStatus::granted) {
    showNotificationErrorOrRequest();
    return;
  }
  emit(state().copyWith(changes));
  scheduleSave();
}

void ReminderNotificationScreenCubit::onReminderChangeListener(bool value) {
  // Uses the same status change() checks, so the token is sent only when the switch really moves.
  // In the refused case permissionFlow() sends it after a grant.
  const bool granted = state().permissionStatus == PermissionStatus::granted;
  change({.isReminderEnable = value});
  if (granted) launch("reminders: push token", syncFcmTokenWithServer(value));
}
void ReminderNotificationScreenCubit::onSoundChangeListener(bool v) { change({.isSoundEnable = v}); }
void ReminderNotificationScreenCubit::onVibrateChangeListener(bool v) { change({.isVibrateEnable = v}); }
void ReminderNotificationScreenCubit::onClassReminderChangeListener(bool v) { change({.isClassReminderEnable = v}); }
void ReminderNotificationScreenCubit::onExamReminderChangeListener(bool v) { change({.isExamReminderEnable = v}); }
void ReminderNotificationScreenCubit::onTaskReminderChangeListener(bool v) { change({.isTaskReminderEnable = v}); }
void ReminderNotificationScreenCubit::onXtraReminderChangeListener(bool v) { change({.isXtraReminderEnable = v}); }

void ReminderNotificationScreenCubit::onRemindMeBeforeSelectListener(const RemindMeBeforeModel& option) {
  change({.selectedRemindMeBefore = option});
}
void ReminderNotificationScreenCubit::onExamRemindMeBeforeSelectListener(const RemindMeBeforeModel& option) {
  change({.selectedRemindMeBeforeForExam = option});
}
void ReminderNotificationScreenCubit::onXtraRemindMeBeforeSelectListener(const RemindMeBeforeModel& option) {
  change({.selectedRemindMeBeforeForXtra = option});
}
void ReminderNotificationScreenCubit::onTaskReminderTimeListener(const DateTime& time) {
  change({.selectedTaskReminderTime = time});
}

// The timer is cancelled by close(), so `this` is alive when it fires.
void ReminderNotificationScreenCubit::scheduleSave() {
  // Assigning a new timer replaces the waiting one, so the delay counts from the last edit: edits
  // at 0, 200 and 400 ms lead to one save at 900 ms.
  saveTimer_ = Timer::once(kSaveDelay, [this] { onSubmit(); });
}

// Several taps while the system dialog or settings prompt is open would otherwise start
// overlapping flows. Each path through the flow must clear the flag again, or later refused edits
// would do nothing.
void ReminderNotificationScreenCubit::showNotificationErrorOrRequest() {
  if (permissionFlowRunning_) return;
  permissionFlowRunning_ = true;
  launch("reminders: permission flow", permissionFlow());
}

Task<void> ReminderNotificationScreenCubit::permissionFlow() {
  // The status is read afresh: the user may have changed it in the system settings meanwhile.
  auto reading = deps_.permissions->status(AppPermission::notification);
  const PermissionStatus current = co_await std::move(reading);
  if (current == PermissionStatus::permanentlyDenied) {
    emit(state().copyWith({.permissionStatus = current}));
    // With a prompt registered, the flag stays set until onSettingsPromptAnswered() is called, so
    // the screen must always answer. Without one, nobody would answer and the flag is cleared
    // here.
    if (settingsPrompt_) {
      settingsPrompt_();  // the flow ends with the screen's answer (onSettingsPromptAnswered)
    } else {
      permissionFlowRunning_ = false;
    }
    co_return;
  }
  auto asking = deps_.permissions->request(AppPermission::notification);
  const PermissionStatus status = co_await std::move(asking);
  // Emitted whatever the outcome, so a refusal is also recorded and the next edit comes back to
  // this flow.
  emit(state().copyWith({.stateEnum = ReminderNotificationScreenStateEnum::none, .message = "", .permissionStatus = status}));
  if (status == PermissionStatus::granted) {
    // A grant turns the main switch on, whichever control the user touched, and then saves and
    // sends the token just as a manual switch would.
    emit(state().copyWith({.isReminderEnable = true}));
    scheduleSave();
    launch("reminders: push token", syncFcmTokenWithServer(true));
  }
  permissionFlowRunning_ = false;
}

// The answer may arrive after the screen has closed, when no task should be launched any more.
void ReminderNotificationScreenCubit::onSettingsPromptAnswered(bool open) {
  if (isClosed()) return;
  if (!open) {
    permissionFlowRunning_ = false;
    return;
  }
  launch("reminders: open settings", openSettings());
}

// Releases the flag once the settings call has finished. The status in the state is not refreshed
// here; the next refused edit starts a flow that reads it anew.
Task<void> ReminderNotificationScreenCubit::openSettings() {
  auto opening = deps_.permissions->openAppSettings();
  co_await std::move(opening);
  permissionFlowRunning_ = false;
}

void ReminderNotificationScreenCubit::onSubmit() { launch("reminders: save", submit()); }

Task<void> ReminderNotificationScreenCubit::submit() {
  emit(state().copyWith({.stateEnum = ReminderNotificationScreenStateEnum::inProgress, .message = ""}));
  // Lives in the coroutine frame across the await and freezes what is being sent, while the user
  // may go on editing the state.
  const SetReminderNotificationParams params = saveParams(state());
  log::debug("ReminderNotificationRequestParams :: [{}]", boost::json::serialize(params.toJson()));
  // Counts rather than flags, because a new save can start while an earlier one is still waiting.
  // close() reads it to learn that a request would be cut off.
  ++savesInFlight_;
  auto request = deps_.setReminder->call(params);
  const Result<ReminderNotificationResponseModel> answer = co_await std::move(request);
  --savesInFlight_;
  if (isClosed()) co_return;
  if (!answer) {
    emit(state().copyWith({.stateEnum = ReminderNotificationScreenStateEnum::failed, .message = answer.error().message()}));
  } else if (answer->success) {
    emit(state().copyWith({.stateEnum = ReminderNotificationScreenStateEnum::success}));
    // Stores the values that were sent, not the current state, which may already hold newer edits
    // the backend has not accepted.
    storeSoundAndVibrate(deps_, params.sound, params.vibrate);
  } else {
    emit(state().copyWith({.stateEnum = ReminderNotificationScreenStateEnum::failed, .message = kSomethingWentWrongTryAgain}));
  }
}

// Turning reminders off sends "." and needs no push manager. Turning them on without a manager or
// token sends nothing. The outcome is only logged, so a failure neither moves the switch nor shows
// a message.
Task<void> ReminderNotificationScreenCubit::syncFcmTokenWithServer(bool enabled) {
  const std::string token = enabled ? (deps_.push ? deps_.push->getToken() : std::string()) : std::string(".");
  if (enabled && token.empty()) co_return;
  const UpdateUserFCMTokenParams params{.fcmToken = token};  // lives across the await
  auto request = deps_.updateFcmToken->call(params);
  const Result<UpdateProfileResponseModel> answer = co_await std::move(request);
  if (answer) {
    log::debug("ReminderNotificationScreenCubit :: FCM token update SUCCESS (enabled={})", enabled);
  } else {
    log::debug("ReminderNotificationScreenCubit :: FCM token update FAILED: {}", answer.error().message());
  }
}

// The outbox check comes first because it needs the timer still active and the state still open; a
// second call finds the cubit closed and sends nothing again. The lambda owns copies of the
// dependencies and values, so it can start a fresh save for each attempt.
void ReminderNotificationScreenCubit::close() {
  // A change waiting for its timer, or whose save is cancelled with this cubit, goes out from
  // the outbox with the values shown now.
  if (deps_.outbox && !isClosed() && (saveTimer_.isActive() || savesInFlight_ > 0))
    deps_.outbox->send("settings.reminders",
                       [deps = deps_, params = saveParams(state())] { return saveDetached(deps, params); });
  // Dropping the subscription and the timer before the base class closes ensures that neither can
  // call onSubmit() on a closed cubit.
  background_ = {};
  saveTimer_.cancel();
  Cubit::close();
}

}  // namespace plannora
