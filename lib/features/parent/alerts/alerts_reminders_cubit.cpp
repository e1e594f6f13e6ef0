/*
 * Holds the parent's alert choices between the screen and the service. An edit goes through
 * change(), which shows it at once and restarts the save timer; save() then joins the shown
 * choices with the record in confirmed_ and hands them to the queue, and onSaved() either moves
 * confirmed_ forward or puts the screen back to it. While confirmed_ is empty nothing may be
 * written: edits are kept in a list and save() turns into a load, after which adopt() replays them
 * and saves. A failed load throws them away.
 */
#include "lib/features/parent/alerts/alerts_reminders_cubit.h"

#include "platform/core/log.h"

namespace plannora {

namespace {

// The inverse of setParentFields(). A new parent choice has to be added to both and to
// paramsFor(), or it gets lost when a record is read, confirmed or sent.
ParentAlertFields parentFieldsOf(const ReminderNotificationData& d) {
  return {.overdueTaskAlert = d.overdueTaskAlert,
          .overdueTaskThreshold = d.overdueTaskThreshold,
          .upcomingExamReminder = d.upcomingExamReminder,
          .upcomingExamReminderThreshold = d.upcomingExamReminderThreshold,
          .noProgressAlert = d.noProgressAlert,
          .activitiesAlert = d.activitiesAlert,
          .weeklyDigest = d.weeklyDigest,
          .weeklyDigestDay = d.weeklyDigestDay,
          .weeklyDigestTime = d.weeklyDigestTime,
          .quietHoursStart = d.quietHoursStart,
          .quietHoursEnd = d.quietHoursEnd};
}

// Touches the parent's fields alone; the student's reminder values in the record stay as they were
// read.
void setParentFields(ReminderNotificationData& d, const ParentAlertFields& f) {
  d.overdueTaskAlert = f.overdueTaskAlert;
  d.overdueTaskThreshold = f.overdueTaskThreshold;
  d.upcomingExamReminder = f.upcomingExamReminder;
  d.upcomingExamReminderThreshold = f.upcomingExamReminderThreshold;
  d.noProgressAlert = f.noProgressAlert;
  d.activitiesAlert = f.activitiesAlert;
  d.weeklyDigest = f.weeklyDigest;
  d.weeklyDigestDay = f.weeklyDigestDay;
  d.weeklyDigestTime = f.weeklyDigestTime;
  d.quietHoursStart = f.quietHoursStart;
  d.quietHoursEnd = f.quietHoursEnd;
}

// "3 overdue tasks" has no line of its own: it and any unknown label give 3. The exam labels work
// the same way, with "1 week before" stored as 7 days.
std::int64_t overdueThresholdFor(const std::string& label) {
  if (label == "1 overdue task") return 1;
  if (label == "2 overdue tasks") return 2;
  if (label == "5 overdue tasks") return 5;
  return 3;
}

std::int64_t examThresholdFor(const std::string& label) {
  if (label == "1 day before") return 1;
  if (label == "2 days before") return 2;
  if (label == "1 week before") return 7;
  return 3;
}

}  // namespace

AlertsRemindersCubit::AlertsRemindersCubit(Deps deps)
    : Cubit(AlertsRemindersState{}),
      deps_(std::move(deps)),
      saves_(std::make_shared<AlertsSaveQueue>(deps_.setReminder)) {}

void AlertsRemindersCubit::onInit() {
  // A second call during a running load does nothing. save() counts on this: it may call onInit()
  // freely and simply joins the load under way.
  if (loading_) return;
  loading_ = true;
  launch("alerts: load", load());
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> AlertsRemindersCubit::load() {
  // Shows loading only while no record has been read, which includes a retry after a failure. The
  // current fields go along, so an edit made before the load stays on screen.
  emit(AlertsRemindersState{state().stateEnum == AlertsRemindersStateEnum::initial || !state().loaded ? AlertsRemindersStateEnum::loading : state().stateEnum,
                            "", state().fields, state().loaded});
  const NoParams none;
  auto request = deps_.getReminder->call(none);
  const Result<ReminderNotificationResponseModel> answer = co_await std::move(request);
  // Cleared before the answer is handled, so that a retry is possible from the moment the failed
  // state is emitted.
  loading_ = false;
  if (!answer) {
    loadFailed(answer.error().message());
  } else if (!answer->success) {
    loadFailed(kLoadFailedMessage);
  } else {
    adopt(answer->data);
  }
}

void AlertsRemindersCubit::adopt(const ReminderNotificationData& data) {
  // Returning without an emit is fine here: load() left the state's enum alone for a record
  // already loaded, so no loading state is left hanging.
  if (confirmed_) return;  // already read; a second answer must not undo newer changes
  // Kept without the early edits, because it is what a failed save goes back to. With a stored
  // digest of true and an early edit to false, the screen shows false while confirmed_ still says
  // true.
  confirmed_ = data;
  ParentAlertFields fields = parentFieldsOf(data);
  // Replayed in the order they were made, so the last edit of a field wins.
  for (const Edit& edit : editsBeforeLoad_) edit(fields);
  editsBeforeLoad_.clear();
  emit(AlertsRemindersState{AlertsRemindersStateEnum::success, "", fields, true});
  // The flag is cleared as it is read, so one request gives one save. An edit whose timer is still
  // running needs no flag; the timer saves it.
  if (std::exchange(saveAfterLoad_, false)) save();
}

void AlertsRemindersCubit::loadFailed(std::string message) {
  if (confirmed_) return;
  // Changes made on top of values the service never sent are dropped, not saved.
  const bool dropped = !editsBeforeLoad_.empty() || saveAfterLoad_;
  editsBeforeLoad_.clear();
  saveAfterLoad_ = false;
  if (dropped) message = "Your alert settings could not be loaded, so your change was not saved. " + message;
  // Goes back to the default choices with loaded false, which also takes the dropped edits off the
  // screen.
  emit(AlertsRemindersState{AlertsRemindersStateEnum::failed, std::move(message), ParentAlertFields{}, false});
}

// Takes a function rather than finished fields, because an edit made before the record is read
// must be applied a second time, to the service's values, without carrying the defaults along.
void AlertsRemindersCubit::change(const Edit& edit) {
  ParentAlertFields fields = state().fields;
  edit(fields);
  if (!confirmed_) editsBeforeLoad_.push_back(edit);
  AlertsRemindersState next = state();
  next.fields = fields;
  // An earlier message spoke of an older change, so a new edit removes it.
  next.errorMessage.clear();
  emit(std::move(next));
  scheduleSave();
}

void AlertsRemindersCubit::toggleSetting(int index, bool value) {
  switch (index) {
    case 0: change([value](ParentAlertFields& f) { f.overdueTaskAlert = value; }); return;
    case 1: change([value](ParentAlertFields& f) { f.upcomingExamReminder = value; }); return;
    case 2: change([value](ParentAlertFields& f) { f.noProgressAlert = value; }); return;
    case 3: change([value](ParentAlertFields& f) { f.activitiesAlert = value; }); return;
    case 4: change([value](ParentAlertFields& f) { f.weeklyDigest = value; }); return;
    // An index outside 0 to 4 changes no field but still starts the save timer.
    default: scheduleSave(); return;
  }
}

void AlertsRemindersCubit::selectOption(int index, const std::string& label) {
  switch (index) {
    case 0: {
      const std::int64_t threshold = overdueThresholdFor(label);
      change([threshold](ParentAlertFields& f) { f.overdueTaskThreshold = threshold; });
      return;
    }
    case 1: {
      const std::int64_t days = examThresholdFor(label);
      change([days](ParentAlertFields& f) { f.upcomingExamReminderThreshold = days; });
      return;
    }
    case 4: {
      // Starts from the Sunday 7 pm slot, and each label overrides just the parts that differ:
      // "Sunday at 8:00 PM" changes the time alone. An unknown label therefore means Sunday at 7
      // pm.
      std::string day = "SUN", time = "7:00 pm";
      if (label == "Saturday at 7:00 PM") day = "SAT";
      if (label == "Sunday at 8:00 PM") time = "8:00 pm";
      if (label == "Monday at 7:00 AM") day = "MON", time = "7:00 am";
      change([day, time](ParentAlertFields& f) {
        f.weeklyDigestDay = day;
        f.weeklyDigestTime = time;
      });
      return;
    }
    default: scheduleSave(); return;
  }
}

// The timer is cancelled by close(), so `this` is alive when it fires.
void AlertsRemindersCubit::scheduleSave() {
  // Each call replaces the timer and so restarts the delay: edits at 0, 2 and 4 s give one save at
  // 9 s. onSaved() and close() read savePending_ to learn that a newer change is still waiting.
  savePending_ = true;
  saveTimer_ = Timer::once(kSaveDelay, [this] {
    // Must be false before save(); otherwise onSaved() would take a failure for one that a newer
    // save will settle, and would not undo it.
    savePending_ = false;
    save();
  });
}

void AlertsRemindersCubit::saveNow() {
  saveTimer_.cancel();
  savePending_ = false;
  save();
}

void AlertsRemindersCubit::save() {
  if (!confirmed_) {
    // Read what the service holds first; the save follows the load.
    saveAfterLoad_ = true;
    onInit();
    return;
  }
  // A copy, since the state may change before the answer comes and onSaved() must confirm what was
  // sent, not what is shown by then.
  const ParentAlertFields sent = state().fields;
  // The queue may answer after close(): the callback reaches the cubit only while it lives.
  std::weak_ptr<Cubit<AlertsRemindersState>> weak = weak_from_this();
  saves_->push(paramsFor(sent), [weak, sent](const AlertsSaveQueue::Answer& answer, bool superseded) {
    // A closed cubit can still be held by its owner, so a successful lock is not enough and
    // isClosed() is checked as well.
    auto self = std::static_pointer_cast<AlertsRemindersCubit>(weak.lock());
    if (self && !self->isClosed()) self->onSaved(sent, answer, superseded);
  });
}

SetReminderNotificationParams AlertsRemindersCubit::paramsFor(const ParentAlertFields& f) const {
  // Needs a record: reading an empty optional is undefined, and save() returns early without one.
  // The student's values come from it, the parent's from `f`.
  const ReminderNotificationData& d = *confirmed_;
  return {.reminderMain = d.reminderMain,
          .sound = d.sound,
          .vibrate = d.vibrate,
          .classReminder = d.classReminder,
          .examReminder = d.examReminder,
          .taskReminder = d.taskReminder,
          .extraReminder = d.extraReminder,
          .classReminderTime = minutes(d.classReminderTime.value),
          .examReminderTime = minutes(d.examReminderTime.value),
          .taskReminderTime = d.taskReminderTime,
          .extraReminderTime = minutes(d.extraReminderTime.value),
          .overdueTaskAlert = f.overdueTaskAlert,
          .overdueTaskThreshold = f.overdueTaskThreshold,
          .upcomingExamReminder = f.upcomingExamReminder,
          .upcomingExamReminderThreshold = f.upcomingExamReminderThreshold,
          .noProgressAlert = f.noProgressAlert,
          .activitiesAlert = f.activitiesAlert,
          .weeklyDigest = f.weeklyDigest,
          .weeklyDigestDay = f.weeklyDigestDay,
          .weeklyDigestTime = f.weeklyDigestTime,
          .quietHoursStart = f.quietHoursStart,
          .quietHoursEnd = f.quietHoursEnd};
}

void AlertsRemindersCubit::onSaved(const ParentAlertFields& sent,
                                   const Result<ReminderNotificationResponseModel>& answer, bool superseded) {
  if (answer && answer->success) {
    // Applied even when a newer save follows, so a later failure returns to this one. The state is
    // left alone because it may already hold newer edits.
    setParentFields(*confirmed_, sent);
    return;
  }
  // A newer save on its way (or waiting on the timer) carries every choice; it decides.
  if (superseded || savePending_) return;
  const std::string why = answer ? std::string(kLoadFailedMessage) : answer.error().message();
  log::warn("alerts: save failed ({})", why);
  AlertsRemindersState next = state();
  // Puts back every parent choice, not just the last one edited, since each save carries them all.
  next.fields = parentFieldsOf(*confirmed_);
  next.errorMessage = "Your alert settings were not saved. " + why;
  emit(std::move(next));
}

void AlertsRemindersCubit::close() {
  if (isClosed()) return;
  // Runs before the base class closes, while the state and the queue can still be used. Without a
  // record save() would only start a load, which closing cancels, so the change is logged as lost
  // instead.
  if (savePending_) {
    saveTimer_.cancel();
    savePending_ = false;
    if (confirmed_) {
      save();
    } else {
      log::warn("alerts: a change made while the settings could not be read was not saved");
    }
  }
  Cubit::close();
}

}  // namespace plannora
