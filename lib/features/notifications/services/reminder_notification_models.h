#pragma once
// The reminder settings as the backend keeps them ("/notification-setting"):
//   ReminderNotificationData           the record (value equality over every field)
//   ReminderNotificationResponseModel  the envelope {"success", "path", "statusCode", "data"}
//   SetReminderNotificationParams      the body of a save
//
// Reading is lenient: a missing or null key takes its default (the eleven parent-portal keys
// have defaults of their own); a value of the wrong JSON kind throws JsonTypeError. A lead time
// is the first option whose minutes equal the stored number; anything else is none.
//
// The student's reminders screen never sets the parent-portal keys, so they are left out of
// its saves and the backend keeps what it holds.
//
// Lifetime: plain values. Threading: any.
//
//   auto body = SetReminderNotificationParams{.reminderMain = true, .classReminderTime = 15}.toJson();
#include <cstdint>
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "lib/model/records/date_format_model.h"

namespace plannora {

// The lead-time option of a number of minutes (none when no option has that many).
RemindMeBeforeModel remindMeBeforeFromMinutes(std::optional<std::int64_t> minutes);
const RemindMeBeforeModel& remindMeBeforeNone();

struct ReminderNotificationData {
  std::string id;
  std::string userId;
  bool reminderMain = false;
  bool sound = false;
  bool vibrate = false;
  bool classReminder = false;
  bool examReminder = false;
  bool taskReminder = false;
  bool extraReminder = false;
  RemindMeBeforeModel classReminderTime = remindMeBeforeNone();
  RemindMeBeforeModel examReminderTime = remindMeBeforeNone();
  std::string taskReminderTime;
  RemindMeBeforeModel extraReminderTime = remindMeBeforeNone();
  std::string createdAt;
  std::string updatedAt;
  bool overdueTaskAlert = true;
  std::int64_t overdueTaskThreshold = 3;
  bool upcomingExamReminder = true;
  std::int64_t upcomingExamReminderThreshold = 3;
  bool noProgressAlert = true;
  bool activitiesAlert = true;
  bool weeklyDigest = true;
  std::string weeklyDigestDay = "SUN";
  std::string weeklyDigestTime = "7:00 pm";
  std::string quietHoursStart = "9:00 pm";
  std::string quietHoursEnd = "7:00 am";

  static const ReminderNotificationData empty;
  static ReminderNotificationData fromJson(const boost::json::value& json);  // throws JsonTypeError
  boost::json::object toJson() const;
  bool operator==(const ReminderNotificationData&) const = default;
};

struct ReminderNotificationResponseModel {
  bool success = false;
  std::string path;
  std::int64_t statusCode = -1;
  ReminderNotificationData data = ReminderNotificationData::empty;

  static ReminderNotificationResponseModel fromJson(const boost::json::value& json);  // throws JsonTypeError
  bool operator==(const ReminderNotificationResponseModel&) const = default;
};

struct SetReminderNotificationParams {
  bool reminderMain = false;
  bool sound = false;
  bool vibrate = false;
  bool classReminder = false;
  bool examReminder = false;
  bool taskReminder = false;
  bool extraReminder = false;
  std::int64_t classReminderTime = 0;
  std::int64_t examReminderTime = 0;
  std::string taskReminderTime;
  std::int64_t extraReminderTime = 0;
  // The parent portal's keys: written only when set.
  std::optional<bool> overdueTaskAlert;
  std::optional<std::int64_t> overdueTaskThreshold;
  std::optional<bool> upcomingExamReminder;
  std::optional<std::int64_t> upcomingExamReminderThreshold;
  std::optional<bool> noProgressAlert;
  std::optional<bool> activitiesAlert;
  std::optional<bool> weeklyDigest;
  std::optional<std::string> weeklyDigestDay;
  std::optional<std::string> weeklyDigestTime;
  std::optional<std::string> quietHoursStart;
  std::optional<std::string> quietHoursEnd;

  boost::json::object toJson() const;
  bool operator==(const SetReminderNotificationParams&) const = default;
};

}  // namespace plannora
