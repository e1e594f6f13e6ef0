/*
 * Checks one named field of a JSON body and returns the value to store. readChoiceField first
 * settles that the field is present and not null, then picks a helper by the field's name. The
 * helpers dereference their optionals without a test, so they must be reached through it. A value
 * outside the allowed set throws a 400 that names the field.
 */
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

// The comparison is exact and case-sensitive, so "on" is refused where "ON" is allowed. The last
// argument is just the wording for the error and must be kept in step with the list.
boost::json::value oneOf(const boost::json::object& body, std::string_view key,
                         std::initializer_list<std::string_view> values, std::string_view allowed) {
  const std::string text = *optString(body, key, 32);
  if (std::find(values.begin(), values.end(), text) == values.end())
    throw badRequest(quoted(key) + " must be " + std::string(allowed));
  return boost::json::value(text);
}

// Both bounds are allowed: with 1 and 10, the values 1 and 10 pass while 0 and 11 are refused.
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
  // One bad code refuses the whole list. Order and repeats are kept as sent, and an empty list
  // gives an empty array.
  for (const std::string& d : *days) {
    if (!weekdayFromCode(d)) throw badRequest(quoted(key) + " must hold MON to SUN");
    out.emplace_back(d);
  }
  return out;
}

// The personalize screen sends a date format by its option name ("mmmDy"); the settings record
// carries the pattern it stands for, which is what every reader matches. The pattern that
// once stood for "2022, Jan 1" put the day first; it is stored as the one that reads so.
boost::json::value datePattern(const boost::json::object& body, std::string_view key) {
  std::string text = *optString(body, key, 32);
  // Option names become patterns, so "yMMMd" and the older "y, d MMM" are both stored as "y, MMM
  // d". A pattern already in its stored form passes through unchanged, and so does an empty
  // string.
  if (text == "mmmDy") text = "MMM d, y";
  else if (text == "dMMMy") text = "d MMM, y";
  else if (text == "yMMMd" || text == "y, d MMM") text = "y, MMM d";
  if (text != "MMM d, y" && text != "d MMM, y" && text != "y, MMM d" && !text.empty())
    throw badRequest(quoted(key) + " must be mmmDy, dMMMy or yMMMd");
  return boost::json::value(text);
}

// A class length: the app offers 15 to 120 minutes in steps of 5.
boost::json::value classMinutes(const boost::json::object& body, std::string_view key) {
  const std::int64_t n = *optInt(body, key);
  // For example, 45 passes, 47 fails because it leaves 2 when divided by 5, and 125 fails the
  // upper bound.
  if (n < 15 || n > 120 || n % 5 != 0) throw badRequest(quoted(key) + " must be 15 to 120 minutes in steps of 5");
  return n;
}

}  // namespace

std::optional<boost::json::value> readChoiceField(const boost::json::object& body, std::string_view key) {
  const auto it = body.find(key);
  // Null is treated like an absent field, so a caller cannot use it to clear a value.
  if (it == body.end() || it->value().is_null()) return std::nullopt;
  if (key == "first_day") return weekday(body, key);
  if (key == "days") return weekdays(body, key);
  if (key == "rotation_schedule")
    return oneOf(body, key, {"FIXED", "WEEK_ROTATION", "DAY_ROTATION", ""}, "FIXED, WEEK_ROTATION or DAY_ROTATION");
  // The upper bound of 10 matches the ten letters, A to J, that start_week and start_day accept.
  if (key == "no_of_weeks" || key == "number_of_days" || key == "days_to_display") return count(body, key, 1, 10);
  if (key == "start_week") {
    auto v = *optString(body, key, 10);
    // The index serves just to recognise the text, being negative for an unknown one; the text
    // itself is what is returned.
    if (weekLetterIndex(v) < 0) throw badRequest("\"start_week\" must be WEEKA to WEEKJ");
    return boost::json::value(v);
  }
  if (key == "start_day") {
    auto v = *optString(body, key, 10);
    if (rotationLetterIndex(v) < 0) throw badRequest("\"start_day\" must be A to J");
    return boost::json::value(v);
  }
  if (key == "date_format") return datePattern(body, key);
  if (key == "time_format") return oneOf(body, key, {"jm", "hm", ""}, "jm or hm");
  if (key == "duration") return classMinutes(body, key);
  if (key == "taught_session_name") return oneOf(body, key, {"CLASSES", "LESSONS"}, "CLASSES or LESSONS");
  if (key == "days_off_name")
    return oneOf(body, key, {"HOLIDAY", "VACATIONS", "DAYS_OFF"}, "HOLIDAY, VACATIONS or DAYS_OFF");
  if (key == "dark_mode") return oneOf(body, key, {"SYSTEM_DEFAULT", "ON", "OFF"}, "SYSTEM_DEFAULT, ON or OFF");
  // An unknown name gives the same answer as an absent field, so a new field needs its own branch
  // here or its value is silently passed over.
  return std::nullopt;
}

}  // namespace plannora
