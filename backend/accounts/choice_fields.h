#pragma once
// The fields with a fixed set of values that both the settings and the academic years carry
// (first day, week days, rotation set-up, theme), and the settings' other fixed choices (date
// and time format, class length, what classes and days off are called). One validator per
// field, so every route that takes one refuses the same values with the same 400 naming it.
// Threading: pure functions.
//
//   if (auto value = readChoiceField(body, "first_day")) doc["first_day"] = *value;
#include <boost/json.hpp>

#include <optional>
#include <string_view>

namespace plannora {

// The field's checked value; nullopt when it is absent or null, or not one of the fields
// checked here; ApiError 400 naming the field when it is of the wrong kind or not one of its
// values.
std::optional<boost::json::value> readChoiceField(const boost::json::object& body, std::string_view key);

}  // namespace plannora
