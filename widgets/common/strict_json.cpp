/*
 * Reads typed fields out of a parsed JSON object and throws DocumentError when a field breaks the
 * expected shape. The require functions go through required(), the optional ones through
 * present(), and both paths treat null like a missing key. Strings are copied out, while arrays
 * and objects come back as references or pointers into the caller's document, which must outlive
 * them.
 */
#include "widgets/common/strict_json.h"

#include <cmath>

namespace plannora::widgets {
namespace {

const boost::json::value* present(const boost::json::object& obj, std::string_view key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->value().is_null()) return nullptr;
  return &it->value();
}

// Being noreturn lets a caller end on this call without a return value, as optionalNumber does.
[[noreturn]] void wrongKind(std::string_view key, std::string_view expected) {
  throw DocumentError("\"" + std::string(key) + "\" is not " + std::string(expected));
}

const boost::json::value& required(const boost::json::object& obj, std::string_view key) {
  const auto* value = present(obj, key);
  if (!value) throw DocumentError("\"" + std::string(key) + "\" is missing");
  return *value;
}

// Boost.JSON holds a number as int64, uint64 or double, so each form is tried. 42 and 42.0 both
// give 42; 42.5 and a uint64 above INT64_MAX give nothing.
std::optional<std::int64_t> intOf(const boost::json::value& v) {
  if (v.is_int64()) return v.get_int64();
  if (v.is_uint64() && v.get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(v.get_uint64());
  // NaN fails the equality and infinity fails the bound, which stays below 2^63 so that the cast
  // is defined.
  if (v.is_double() && std::trunc(v.get_double()) == v.get_double() && std::fabs(v.get_double()) < 9.2e18)
    return static_cast<std::int64_t>(v.get_double());
  return std::nullopt;
}

}  // namespace

boost::json::object parseDocument(std::string_view text) {
  boost::system::error_code ec;
  boost::json::value value = boost::json::parse(text, ec);
  if (ec) throw DocumentError("not JSON: " + ec.message());
  // asObject refers into the local value, so the return by value copies the object out before
  // value is destroyed.
  return asObject(value, "the document");
}

const boost::json::object& asObject(const boost::json::value& value, std::string_view what) {
  if (!value.is_object()) throw DocumentError(std::string(what) + " is not an object");
  return value.get_object();
}

std::string requireString(const boost::json::object& obj, std::string_view key) {
  const auto& v = required(obj, key);
  if (!v.is_string()) wrongKind(key, "a string");
  return std::string(v.get_string());
}

bool requireBool(const boost::json::object& obj, std::string_view key) {
  const auto& v = required(obj, key);
  if (!v.is_bool()) wrongKind(key, "a boolean");
  return v.get_bool();
}

std::int64_t requireInt(const boost::json::object& obj, std::string_view key) {
  auto i = intOf(required(obj, key));
  if (!i) wrongKind(key, "an integer");
  return *i;
}

const boost::json::array& requireArray(const boost::json::object& obj, std::string_view key) {
  const auto& v = required(obj, key);
  if (!v.is_array()) wrongKind(key, "a list");
  return v.get_array();
}

std::optional<std::string> optionalString(const boost::json::object& obj, std::string_view key) {
  const auto* v = present(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongKind(key, "a string");
  return std::string(v->get_string());
}

std::optional<bool> optionalBool(const boost::json::object& obj, std::string_view key) {
  const auto* v = present(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_bool()) wrongKind(key, "a boolean");
  return v->get_bool();
}

std::optional<std::int64_t> optionalInt(const boost::json::object& obj, std::string_view key) {
  const auto* v = present(obj, key);
  if (!v) return std::nullopt;
  auto i = intOf(*v);
  if (!i) wrongKind(key, "an integer");
  return i;
}

std::optional<double> optionalNumber(const boost::json::object& obj, std::string_view key) {
  const auto* v = present(obj, key);
  if (!v) return std::nullopt;
  // Doubles return first, so 2.5 keeps its fraction; intOf then handles the integer kinds.
  if (v->is_double()) return v->get_double();
  if (auto i = intOf(*v)) return static_cast<double>(*i);
  wrongKind(key, "a number");
}

// An empty list gives a non-null pointer to an array of size 0, so callers can tell it from a
// missing or null key.
const boost::json::array* optionalArray(const boost::json::object& obj, std::string_view key) {
  const auto* v = present(obj, key);
  if (!v) return nullptr;
  if (!v->is_array()) wrongKind(key, "a list");
  return &v->get_array();
}

const boost::json::object* optionalObject(const boost::json::object& obj, std::string_view key) {
  const auto* v = present(obj, key);
  if (!v) return nullptr;
  if (!v->is_object()) wrongKind(key, "an object");
  return &v->get_object();
}

}  // namespace plannora::widgets
