#pragma once
// The request bodies of the signed-in account's own changes (password, e-mail, deletion) and
// the two settings screens' saves. Each toJson() is the body, keys in writing order.
//
//   ChangePasswordRequestParams{.oldPassword = "Old1!", .newPassword = "New2@"}.toJson();
//   // {"old_password":"Old1!","new_password":"New2@"}
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "lib/model/records/global_settings_data.h"

namespace plannora {

// {"old_password", "new_password"}, both always written.
struct ChangePasswordRequestParams {
  std::string oldPassword;
  std::string newPassword;
  boost::json::object toJson() const;
  bool operator==(const ChangePasswordRequestParams&) const = default;
};

// {"email" (the new address), "password"}, both always written.
struct ChangeEmailRequestParams {
  std::string email;
  std::string password;
  boost::json::object toJson() const;
  bool operator==(const ChangeEmailRequestParams&) const = default;
};

// {"email"}.
struct DeleteAccountRequestParams {
  std::string email;
  boost::json::object toJson() const;
  bool operator==(const DeleteAccountRequestParams&) const = default;
};

// The schedule set-up save. Texts are left out when empty, numbers when 0, "days" when empty;
// "bump_day_rotation" is always written.
struct GeneralScreenRequestParams {
  std::string firstDay;     // "MON" .. "SUN"
  std::string defaultTime;  // ISO 8601 date-time
  int duration = 0;
  std::string rotationSchedule;  // "FIXED", "WEEK_ROTATION", "DAY_ROTATION"
  int noOfWeeks = 0;
  std::string startDay;   // "A" .. "J"
  std::string startWeek;  // "WEEKA" .. "WEEKJ"
  int daysToDisplay = 0;
  int numberOfDays = 0;
  std::string darkMode;  // "ON", "OFF", "SYSTEM_DEFAULT"
  std::vector<std::string> days;
  std::string tz;  // only when the settings pin the calendars to a zone
  bool bumpDayRotation = false;

  // The body for the edited settings; `timeZone` is sent only when "fix_calendars" is on.
  static GeneralScreenRequestParams fromSettings(const GlobalSettingsData& settings, const std::string& timeZone);
  boost::json::object toJson() const;
  bool operator==(const GeneralScreenRequestParams&) const = default;
};

// The personalize save. Texts are left out when empty, "days_to_display" when 0;
// "task_confetti" and "hide_dashboard_tasks" are always written.
struct PersonalizeScreenRequestParams {
  std::string country;
  std::string dateFormat;  // "mmmDy", "dMMMy", "yMMMd"
  std::string timeFormat;  // "jm", "hm"
  std::string taughtSessionName;  // "CLASSES", "LESSONS"
  std::string daysOffName;        // "HOLIDAY", "VACATIONS", "DAYS_OFF"
  int daysToDisplay = 0;
  bool taskConfetti = false;
  bool hideDashboardTasks = false;

  boost::json::object toJson() const;
  bool operator==(const PersonalizeScreenRequestParams&) const = default;
};

}  // namespace plannora
