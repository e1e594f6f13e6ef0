// The user's settings (GET/PATCH /setting) and reminder settings (/notification-setting).
// Stored as one JSON document per user; PATCH takes only the known keys, each checked for
// its type (the fields with a fixed set of values against that set), and answers the whole document ("default_time" is always present).
#include "backend/api_error.h"
#include "backend/backend_services.h"
#include "backend/choice_fields.h"
#include "backend/json_body.h"
#include "backend/local_date_time.h"
#include "backend/settings_store.h"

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

// The personalize screen sends a date format by its option name ("mmmDy"); the settings record
// carries the pattern it stands for, which is what every reader matches. The pattern that
// once stood for "2022, Jan 1" put the day first; it is stored as the one that reads so.
std::string datePattern(std::string text) {
  if (text == "mmmDy") return "MMM d, y";
  if (text == "dMMMy") return "d MMM, y";
  if (text == "yMMMd" || text == "y, d MMM") return "y, MMM d";
  return text;
}

boost::json::value readKey(const boost::json::object& body, const Key& key) {
  switch (key.kind) {
    case Kind::Text: {
      std::string text = *optString(body, key.name, 200);
      if (std::string_view(key.name) == "date_format") text = datePattern(std::move(text));
      return boost::json::value(text);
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

// The reminder settings are a bag of the app's own keys: each value small, the keys few, so
// the document (rewritten whole on every save) stays small.
constexpr std::size_t kMaxNotificationKeys = 64;
constexpr std::size_t kMaxNotificationKeyLength = 64;
constexpr std::size_t kMaxNotificationText = 500;

void checkNotificationValues(const boost::json::object& body) {
  for (auto& [k, v] : body) {
    const std::string key(k);
    if (key.size() > kMaxNotificationKeyLength) throw badRequest("A setting's name may have at most 64 characters");
    if (!(v.is_bool() || v.is_string() || v.is_int64() || v.is_null()))
      throw badRequest("\"" + key + "\" must be a text, number or boolean");
    if (v.is_string() && v.as_string().size() > kMaxNotificationText)
      throw badRequest("\"" + key + "\" may have at most 500 characters");
  }
}

void checkNotificationCount(const boost::json::object& merged) {
  if (merged.size() > kMaxNotificationKeys) throw badRequest("At most 64 reminder settings can be kept");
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
    checkNotificationValues(body);
    boost::json::object merged;
    s.db.transaction([&] {
      auto row = s.db.queryOne("SELECT json FROM notification_settings WHERE user_id = ?", {ctx.userId});
      if (row) merged = boost::json::parse(row->text(0)).as_object();
      for (auto& [k, v] : body) merged[k] = v;
      checkNotificationCount(merged);
      s.db.exec("INSERT INTO notification_settings(user_id, json) VALUES (?, ?) "
                "ON CONFLICT(user_id) DO UPDATE SET json = excluded.json",
                {ctx.userId, boost::json::serialize(merged)});
    });
    return Reply{200, merged, "Settings updated"};
  });
}

}  // namespace plannora
