#include "backend/accounts/choice_fields.h"

#include "backend/http/api_error.h"
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/schedule/occurrence_expander.h"

#include <algorithm>
#include <string>

namespace plannora {

namespace {

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

boost::json::value oneOf(const boost::json::object& body, std::string_view key,
                         std::initializer_list<std::string_view> values, std::string_view allowed) {
  const std::string text = *optString(body, key, 32);
  if (std::find(values.begin(), values.end(), text) == values.end())
    throw badRequest(quoted(key) + " must be " + std::string(allowed));
  return boost::json::value(text);
}

boost::json::value count(const boost::json::object& body, std::string_view key, int lo, int hi) {
  const std::int64_t n = *optInt(body, key);
  if (n < lo || n > hi)
    throw badRequest(quoted(key) + " must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  return n;
}

boost::json::value weekday(const boost::json::object& body, std::string_view key) {
  const std::string text = *optString(body, key, 8);
  if (!weekdayFromCode(text)) throw badRequest(quoted(key) + " must be MON to SUN");
  return boost::json::value(text);
}

boost::json::value weekdays(const boost::json::object& body, std::string_view key) {
  const auto days = optStringList(body, key, 7);  // named: `*temporary` in a range-for dangles
  boost::json::array out;
  for (const std::string& d : *days) {
    if (!weekdayFromCode(d)) throw badRequest(quoted(key) + " must hold MON to SUN");
    out.emplace_back(d);
  }
  return out;
}

}  // namespace

std::optional<boost::json::value> readChoiceField(const boost::json::object& body, std::string_view key) {
  const auto it = body.find(key);
  if (it == body.end() || it->value().is_null()) return std::nullopt;
  if (key == "first_day") return weekday(body, key);
  if (key == "days") return weekdays(body, key);
  if (key == "rotation_schedule")
    return oneOf(body, key, {"FIXED", "WEEK_ROTATION", "DAY_ROTATION", ""}, "FIXED, WEEK_ROTATION or DAY_ROTATION");
  if (key == "no_of_weeks" || key == "number_of_days" || key == "days_to_display") return count(body, key, 1, 10);
  if (key == "start_week") {
    auto v = *optString(body, key, 10);
    if (weekLetterIndex(v) < 0) throw badRequest("\"start_week\" must be WEEKA to WEEKJ");
    return boost::json::value(v);
  }
  if (key == "start_day") {
    auto v = *optString(body, key, 10);
    if (rotationLetterIndex(v) < 0) throw badRequest("\"start_day\" must be A to J");
    return boost::json::value(v);
  }
  if (key == "dark_mode") return oneOf(body, key, {"SYSTEM_DEFAULT", "ON", "OFF"}, "SYSTEM_DEFAULT, ON or OFF");
  return std::nullopt;
}

}  // namespace plannora
