#pragma once
// Readers for the widget documents, strict about kinds: a required key that is missing, null or
// of another JSON kind throws DocumentError, and so does an optional key of another kind (an
// optional key may be missing or null). Booleans must be JSON true/false; integers must be
// integers (a double with no fraction counts, as a decoder of numbers would take it).
//
//   auto obj = parseDocument(text);               // throws DocumentError on bad JSON
//   std::string id = requireString(obj, "id");
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/json.hpp>

namespace plannora::widgets {

struct DocumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text as a JSON object.
boost::json::object parseDocument(std::string_view text);
const boost::json::object& asObject(const boost::json::value& value, std::string_view what);

std::string requireString(const boost::json::object& obj, std::string_view key);
bool requireBool(const boost::json::object& obj, std::string_view key);
std::int64_t requireInt(const boost::json::object& obj, std::string_view key);
const boost::json::array& requireArray(const boost::json::object& obj, std::string_view key);

std::optional<std::string> optionalString(const boost::json::object& obj, std::string_view key);
std::optional<bool> optionalBool(const boost::json::object& obj, std::string_view key);
std::optional<std::int64_t> optionalInt(const boost::json::object& obj, std::string_view key);
// An integer or a double.
std::optional<double> optionalNumber(const boost::json::object& obj, std::string_view key);
const boost::json::array* optionalArray(const boost::json::object& obj, std::string_view key);
const boost::json::object* optionalObject(const boost::json::object& obj, std::string_view key);

}  // namespace plannora::widgets
