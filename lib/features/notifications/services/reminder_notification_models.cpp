/*
 * Converts the reminder settings between JSON and plain structs. Reading starts from a
 * default-built record and offers each field's present value as the fallback, so the defaults are
 * kept in one place, the struct declarations. Lead times travel as minutes: the reader looks up
 * the option with that number, and the record's writer turns the option back into its minutes. The
 * envelope reader hands its "data" to the record reader. The body of a save has its own writer,
 * which leaves out optional fields that hold no value.
 */
#include "lib/features/notifications/services/reminder_notification_models.h"

#include "platform/core/json.h"

namespace plannora {

// The static is built on the first call, so static objects whose initialisers call this, such as
// ReminderNotificationData::empty, get a finished option whatever the order of start-up. The
// reference stays valid afterwards.
const RemindMeBeforeModel& remindMeBeforeNone() {
  static const RemindMeBeforeModel none{"", RemindMeBeforeEnum::none};
  return none;
}

// Options are matched by exact minutes, without rounding: 30 finds the 30-minute option, while 45
// has none and falls back to the none option. An absent value returns before the search, which
// dereferences it.
RemindMeBeforeModel remindMeBeforeFromMinutes(std::optional<std::int64_t> value) {
  if (!value) return remindMeBeforeNone();
  return findOption(remindMeBeforeList(), [&](const RemindMeBeforeModel& o) { return minutes(o.value) == *value; },
                    remindMeBeforeNone());
}

// Not blank throughout: it carries the declared defaults, for example overdueTaskAlert true with a
// threshold of 3.
const ReminderNotificationData ReminderNotificationData::empty{};

ReminderNotificationData ReminderNotificationData::fromJson(const boost::json::value& value) {
  const auto& o = json::asObject(value);
  ReminderNotificationData d;
  // Passing the field itself as the fallback keeps its default when the key is missing or null. A
  // new field needs a line here and one in toJson(), or it is lost on a round trip.
  d.id = json::optString(o, "id", d.id);
  d.userId = json::optString(o, "user_id", d.userId);
  d.reminderMain = json::optBool(o, "reminder_main", d.reminderMain);
  d.sound = json::optBool(o, "sound", d.sound);
  d.vibrate = json::optBool(o, "vibrate", d.vibrate);
  d.classReminder = json::optBool(o, "class_reminder", d.classReminder);
  d.examReminder = json::optBool(o, "exam_reminder", d.examReminder);
  d.taskReminder = json::optBool(o, "task_reminder", d.taskReminder);
  d.extraReminder = json::optBool(o, "extra_reminder", d.extraReminder);
  // Read without a fallback, so a missing key arrives as an empty optional and becomes the none
  // option.
  d.classReminderTime = remindMeBeforeFromMinutes(json::optInt(o, "class_reminder_time"));
  d.examReminderTime = remindMeBeforeFromMinutes(json::optInt(o, "exam_reminder_time"));
  // Unlike the other three reminder times this one is text, such as "6:00 PM", and is kept as it
  // came.
  d.taskReminderTime = json::optString(o, "task_reminder_time", d.taskReminderTime);
  d.extraReminderTime = remindMeBeforeFromMinutes(json::optInt(o, "extra_reminder_time"));
  // These two keys are camel case among snake case ones; reader and writer must spell them alike.
  d.createdAt = json::optString(o, "createdAt", d.createdAt);
  d.updatedAt = json::optString(o, "updatedAt", d.updatedAt);
  d.overdueTaskAlert = json::optBool(o, "overdue_task_alert", d.overdueTaskAlert);
  d.overdueTaskThreshold = json::optInt(o, "overdue_task_threshold", d.overdueTaskThreshold);
  d.upcomingExamReminder = json::optBool(o, "upcoming_exam_reminder", d.upcomingExamReminder);
  d.upcomingExamReminderThreshold =
      json::optInt(o, "upcoming_exam_reminder_threshold", d.upcomingExamReminderThreshold);
  d.noProgressAlert = json::optBool(o, "no_progress_alert", d.noProgressAlert);
  d.activitiesAlert = json::optBool(o, "activities_alert", d.activitiesAlert);
  d.weeklyDigest = json::optBool(o, "weekly_digest", d.weeklyDigest);
  d.weeklyDigestDay = json::optString(o, "weekly_digest_day", d.weeklyDigestDay);
  d.weeklyDigestTime = json::optString(o, "weekly_digest_time", d.weeklyDigestTime);
  d.quietHoursStart = json::optString(o, "quiet_hours_start", d.quietHoursStart);
  d.quietHoursEnd = json::optString(o, "quiet_hours_end", d.quietHoursEnd);
  return d;
}

// Writes every field, defaults included, in a fixed key order. A lead time of none goes out as 0,
// so a stored 45, read as none, is written back as 0.
boost::json::object ReminderNotificationData::toJson() const {
  return {{"id", id},
          {"user_id", userId},
          {"reminder_main", reminderMain},
          {"sound", sound},
          {"vibrate", vibrate},
          {"class_reminder", classReminder},
          {"exam_reminder", examReminder},
          {"task_reminder", taskReminder},
          {"extra_reminder", extraReminder},
          {"class_reminder_time", minutes(classReminderTime.value)},
          {"exam_reminder_time", minutes(examReminderTime.value)},
          {"task_reminder_time", taskReminderTime},
          {"extra_reminder_time", minutes(extraReminderTime.value)},
          {"createdAt", createdAt},
          {"updatedAt", updatedAt},
          {"overdue_task_alert", overdueTaskAlert},
          {"overdue_task_threshold", overdueTaskThreshold},
          {"upcoming_exam_reminder", upcomingExamReminder},
          {"upcoming_exam_reminder_threshold", upcomingExamReminderThreshold},
          {"no_progress_alert", noProgressAlert},
          {"activities_alert", activitiesAlert},
          {"weekly_digest", weeklyDigest},
          {"weekly_digest_day", weeklyDigestDay},
          {"weekly_digest_time", weeklyDigestTime},
          {"quiet_hours_start", quietHoursStart},
          {"quiet_hours_end", quietHoursEnd}};
}

ReminderNotificationResponseModel ReminderNotificationResponseModel::fromJson(const boost::json::value& value) {
  const auto& o = json::asObject(value);
  ReminderNotificationResponseModel m;
  m.success = json::optBool(o, "success", m.success);
  m.path = json::optString(o, "path", m.path);
  m.statusCode = json::optInt(o, "statusCode", m.statusCode);
  // A missing or null "data" leaves the default record in place; without the null check the record
  // reader would be given a value that is not an object.
  if (const auto* data = o.if_contains("data"); data && !data->is_null()) m.data = ReminderNotificationData::fromJson(*data);
  return m;
}

boost::json::object SetReminderNotificationParams::toJson() const {
  // These eleven keys are written in every save, also when false or 0. The lead times are plain
  // minutes here and are sent as given, with no lookup among the options.
  boost::json::object o{{"reminder_main", reminderMain},
                        {"sound", sound},
                        {"vibrate", vibrate},
                        {"class_reminder", classReminder},
                        {"exam_reminder", examReminder},
                        {"task_reminder", taskReminder},
                        {"extra_reminder", extraReminder},
                        {"class_reminder_time", classReminderTime},
                        {"exam_reminder_time", examReminderTime},
                        {"task_reminder_time", taskReminderTime},
                        {"extra_reminder_time", extraReminderTime}};
  // Tests whether the optional holds something, not what it holds: weeklyDigest set to false is
  // written as false, and only an unset one is left out. The generic parameter lets one lambda
  // serve booleans, numbers and strings.
  auto put = [&o](const char* key, const auto& value) {
    if (value) o[key] = *value;
  };
  put("overdue_task_alert", overdueTaskAlert);
  put("overdue_task_threshold", overdueTaskThreshold);
  put("upcoming_exam_reminder", upcomingExamReminder);
  put("upcoming_exam_reminder_threshold", upcomingExamReminderThreshold);
  put("no_progress_alert", noProgressAlert);
  put("activities_alert", activitiesAlert);
  put("weekly_digest", weeklyDigest);
  put("weekly_digest_day", weeklyDigestDay);
  put("weekly_digest_time", weeklyDigestTime);
  put("quiet_hours_start", quietHoursStart);
  put("quiet_hours_end", quietHoursEnd);
  return o;
}

}  // namespace plannora
