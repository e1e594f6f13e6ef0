/*
 * Keeps each user's settings as one JSON object and lays it over built-in defaults on reading, so
 * a user without a row still gets a full set.
 */
#include "backend/store/settings_store.h"

namespace plannora {

boost::json::object defaultSettings() {
  return boost::json::object{
      {"first_day", "MON"}, {"default_time", "2025-01-01T09:00:00.000"}, {"duration", 60},
      {"rotation_schedule", "FIXED"}, {"days_to_display", 1}, {"start_week", "WEEKA"}, {"no_of_weeks", 1},
      {"dark_mode", "SYSTEM_DEFAULT"}, {"number_of_days", 5}, {"start_day", "A"},
      {"days", boost::json::array{"MON", "TUE", "WED", "THU", "FRI"}}, {"country", ""},
      {"date_format", "MMM d, y"}, {"time_format", "jm"}, {"academic_interval_name", ""},
      {"taught_session_name", "CLASSES"}, {"days_off_name", "HOLIDAY"}, {"fix_calendars", false},
      {"task_confetti", true}, {"hide_dashboard_tasks", false}, {"bump_day_rotation", false}, {"tz", "UTC"},
  };
}

// Stored keys win and missing ones keep their default: a stored {"duration": 45} changes that key
// alone. Keys unknown to the defaults pass through too.
boost::json::object loadSettings(Database& db, const std::string& userId) {
  boost::json::object settings = defaultSettings();
  auto row = db.queryOne("SELECT json FROM settings WHERE user_id = ?", {userId});
  if (row) {
    boost::system::error_code ec;
    // With the error code, bad JSON does not throw; it leaves the plain defaults.
    auto stored = boost::json::parse(row->text(0), ec);
    if (!ec && stored.is_object())
      for (auto& [k, v] : stored.as_object()) settings[k] = v;
  }
  return settings;
}

// Replaces the whole stored object, so a key left out falls back to its default on the next load.
void saveSettings(Database& db, const std::string& userId, const boost::json::object& settings) {
  db.exec("INSERT INTO settings(user_id, json) VALUES (?, ?) ON CONFLICT(user_id) DO UPDATE SET json = excluded.json",
          {userId, boost::json::serialize(settings)});
}

}  // namespace plannora
