// The user's settings (GET/PATCH /setting) and reminder settings (/notification-setting).
// Stored as one JSON document per user. PATCH /setting takes only the known keys, each checked
// for its type, and answers the whole document ("default_time" is always present); PATCH
// /notification-setting refuses a body with any unknown key or a value of the wrong kind.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/accounts/choice_fields.h"
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/store/settings_store.h"

namespace plannora {

namespace {

enum class Kind { Text, Integer, Boolean, TextList, DateTime, Zone };

struct Key {
  const char* name;
  Kind kind;
};

constexpr Key kKeys[] = {
    {"first_day", Kind::Text}, {"default_time", Kind::DateTime}, {"duration", Kind::Integer},
    {"rotation_schedule", Kind::Text}, {"days_to_display", Kind::Integer}, {"start_week", Kind::Text},
    {"no_of_weeks", Kind::Integer}, {"dark_mode", Kind::Text}, {"number_of_days", Kind::Integer},
    {"start_day", Kind::Text}, {"days", Kind::TextList}, {"country", Kind::Text},
    {"date_format", Kind::Text}, {"time_format", Kind::Text}, {"academic_interval_name", Kind::Text},
    {"taught_session_name", Kind::Text}, {"days_off_name", Kind::Text}, {"fix_calendars", Kind::Boolean},
    {"task_confetti", Kind::Boolean}, {"hide_dashboard_tasks", Kind::Boolean},
    {"bump_day_rotation", Kind::Boolean}, {"tz", Kind::Zone},
};

boost::json::value readKey(const boost::json::object& body, const Key& key) {
  switch (key.kind) {
    case Kind::Text: {
      return boost::json::value(*optString(body, key.name, 200));
    }
    case Kind::Integer: {
      auto n = *optInt(body, key.name);
      if (n < 0 || n > 10'000) throw badRequest("\"" + std::string(key.name) + "\" is out of range");
      return n;
    }
    case Kind::Boolean: return *optBool(body, key.name);
    case Kind::TextList: {
      boost::json::array out;
      const auto days = optStringList(body, key.name, 7);  // named: `*temporary` in a range-for dangles
      for (auto& d : *days) out.emplace_back(d);
      return out;
    }
    case Kind::DateTime: {
      auto text = *optString(body, key.name, 64);
      auto parsed = parseLocalDateTime(text, "UTC");
      if (!parsed) throw badRequest("\"default_time\" must be an ISO-8601 date-time");
      return boost::json::value(parsed->toIso());
    }
    case Kind::Zone: {
      auto zone = *optString(body, key.name, 64);
      if (!isKnownTimeZone(zone)) throw badRequest("\"tz\" is not a known time zone");
      return boost::json::value(zone);
    }
  }
  return nullptr;
}

// The reminder record's keys and their kinds: the student's reminders and the parent's alerts.
constexpr Key kReminderKeys[] = {
    {"reminder_main", Kind::Boolean}, {"sound", Kind::Boolean}, {"vibrate", Kind::Boolean},
    {"class_reminder", Kind::Boolean}, {"exam_reminder", Kind::Boolean}, {"task_reminder", Kind::Boolean},
    {"extra_reminder", Kind::Boolean}, {"class_reminder_time", Kind::Integer},
    {"exam_reminder_time", Kind::Integer}, {"task_reminder_time", Kind::Text},
    {"extra_reminder_time", Kind::Integer}, {"overdue_task_alert", Kind::Boolean},
    {"overdue_task_threshold", Kind::Integer}, {"upcoming_exam_reminder", Kind::Boolean},
    {"upcoming_exam_reminder_threshold", Kind::Integer}, {"no_progress_alert", Kind::Boolean},
    {"activities_alert", Kind::Boolean}, {"weekly_digest", Kind::Boolean}, {"weekly_digest_day", Kind::Text},
    {"weekly_digest_time", Kind::Text}, {"quiet_hours_start", Kind::Text}, {"quiet_hours_end", Kind::Text},
};

// Every key of a reminder save must be one of the record's, with its kind; anything else is
// refused whole, naming the key, so a typo never lands in the stored record unnoticed.
void checkReminderKeys(const boost::json::object& body) {
  for (const auto& [name, value] : body) {
    const Key* key = nullptr;
    for (const Key& k : kReminderKeys)
      if (name == k.name) key = &k;
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (!key) throw badRequest(quoted + " is not a reminder setting");
    switch (key->kind) {
      case Kind::Boolean:
        if (!value.is_bool()) throw badRequest(quoted + " must be true or false");
        break;
      case Kind::Integer:
        // A lead time of -1 means none; nothing stored is longer than a week in minutes.
        if (!value.is_int64() || value.as_int64() < -1 || value.as_int64() > 7 * 24 * 60)
          throw badRequest(quoted + " must be a whole number from -1 to 10080");
        break;
      default:
        if (!value.is_string() || value.as_string().size() > 32) throw badRequest(quoted + " must be a text of at most 32 characters");
        break;
    }
  }
}

}  // namespace

void registerSettingsRoutes(Router& r, BackendServices& s) {
  r.get("/setting", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    return Reply{200, loadSettings(s.db, ctx.userId), "Success"};
  });

  r.patch("/setting", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    boost::json::object changes;
    for (const Key& key : kKeys) {
      auto it = body.find(key.name);
      if (it == body.end() || it->value().is_null()) continue;
      if (auto choice = readChoiceField(body, key.name)) changes[key.name] = std::move(*choice);
      else changes[key.name] = readKey(body, key);
    }
    boost::json::object result;
    s.db.transaction([&] {
      result = loadSettings(s.db, ctx.userId);
      for (auto& [k, v] : changes) result[k] = v;
      saveSettings(s.db, ctx.userId, result);
    });
    return Reply{200, result, "Settings updated"};
  });

  r.get("/notification-setting", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    auto row = s.db.queryOne("SELECT json FROM notification_settings WHERE user_id = ?", {ctx.userId});
    boost::json::value data = row ? boost::json::parse(row->text(0)) : boost::json::value(boost::json::object{});
    return Reply{200, data, "Success"};
  });

  r.patch("/notification-setting", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    checkReminderKeys(body);
    boost::json::object merged;
    s.db.transaction([&] {
      auto row = s.db.queryOne("SELECT json FROM notification_settings WHERE user_id = ?", {ctx.userId});
      if (row) merged = boost::json::parse(row->text(0)).as_object();
      for (auto& [k, v] : body) merged[k] = v;
      s.db.exec("INSERT INTO notification_settings(user_id, json) VALUES (?, ?) "
                "ON CONFLICT(user_id) DO UPDATE SET json = excluded.json",
                {ctx.userId, boost::json::serialize(merged)});
    });
    return Reply{200, merged, "Settings updated"};
  });
}

}  // namespace plannora
