/*
 * Turns account and settings values into the JSON objects sent to the backend. The password,
 * e-mail and deletion bodies write their keys unconditionally, while the two settings bodies go
 * through putText and putNumber, which drop unset values. For the schedule settings, fromSettings
 * first flattens the record into plain texts and numbers, with an empty text or 0 for "not set",
 * and toJson then relies on that convention.
 */
#include "lib/features/account/services/account_request_params.h"

#include <boost/json/array.hpp>

#include "lib/model/enums/enum_table.h"

namespace plannora {

namespace {

// Keys are stored in insertion order, so the order of these calls is the key order of the body.
void putText(boost::json::object& json, const char* key, const std::string& value) {
  if (!value.empty()) json[key] = value;
}

// Only 0 counts as unset; a negative number would be written.
void putNumber(boost::json::object& json, const char* key, int value) {
  if (value != 0) json[key] = value;
}

}  // namespace

boost::json::object ChangePasswordRequestParams::toJson() const {
  return {{"old_password", oldPassword}, {"new_password", newPassword}};
}

boost::json::object ChangeEmailRequestParams::toJson() const { return {{"email", email}, {"password", password}}; }

boost::json::object DeleteAccountRequestParams::toJson() const { return {{"email", email}}; }

GeneralScreenRequestParams GeneralScreenRequestParams::fromSettings(const GlobalSettingsData& s,
                                                                    const std::string& timeZone) {
  GeneralScreenRequestParams p;
  p.firstDay = std::string(wireString(s.firstDay.value));
  p.defaultTime = s.defaultTime ? s.defaultTime->toIso8601String() : std::string();
  // Clamped because putNumber would send a negative duration: -5 becomes 0 and the key is left
  // out.
  p.duration = s.duration.minutes > 0 ? s.duration.minutes : 0;
  p.rotationSchedule = std::string(wireString(s.rotationSchedule.value));
  p.noOfWeeks = s.noOfWeeks.value;
  p.startDay = s.startDay.value;
  p.startWeek = s.startWeek.value;
  p.daysToDisplay = s.daysToDisplay.value;
  p.numberOfDays = s.numberOfDays.value;
  p.darkMode = std::string(wireString(s.darkMode.value));
  for (const auto& day : s.days) {
    // A day without a wire text is skipped, so the list holds no empty entries.
    std::string wire(wireString(day.value));
    if (!wire.empty()) p.days.push_back(std::move(wire));
  }
  p.tz = s.fixCalendars ? timeZone : std::string();
  p.bumpDayRotation = s.bumpHoliday;
  return p;
}

boost::json::object GeneralScreenRequestParams::toJson() const {
  boost::json::object json;
  putText(json, "first_day", firstDay);
  putText(json, "default_time", defaultTime);
  putNumber(json, "duration", duration);
  putText(json, "rotation_schedule", rotationSchedule);
  putNumber(json, "no_of_weeks", noOfWeeks);
  putText(json, "start_day", startDay);
  putText(json, "start_week", startWeek);
  putNumber(json, "days_to_display", daysToDisplay);
  putNumber(json, "number_of_days", numberOfDays);
  putText(json, "dark_mode", darkMode);
  if (!days.empty()) {
    boost::json::array list;
    for (const auto& d : days) list.emplace_back(d);
    json["days"] = std::move(list);
  }
  putText(json, "tz", tz);
  // Written directly, since false is a real value here and not "unset".
  json["bump_day_rotation"] = bumpDayRotation;
  return json;
}

boost::json::object PersonalizeScreenRequestParams::toJson() const {
  boost::json::object json;
  putText(json, "country", country);
  putText(json, "date_format", dateFormat);
  putText(json, "time_format", timeFormat);
  putText(json, "taught_session_name", taughtSessionName);
  putText(json, "days_off_name", daysOffName);
  putNumber(json, "days_to_display", daysToDisplay);
  json["task_confetti"] = taskConfetti;
  json["hide_dashboard_tasks"] = hideDashboardTasks;
  return json;
}

}  // namespace plannora
