/*
 * Turns request text into a JSON object and hands out its fields with their kinds checked. A
 * handler calls parseJsonObject once, then the field readers on the result; most of them look a
 * key up through find and leave by exception when the value is of the wrong kind. The readers keep
 * no state, and those that answer a pointer point into the object they were given.
 */
#include "backend/http/json_body.h"

#include "backend/http/api_error.h"

#include <algorithm>
#include <cmath>

namespace plannora {

namespace {

// Missing and null become the same nullptr here, so the readers built on it need only one absence
// check. The pointer aims into o and holds only while o lives unchanged.
const boost::json::value* find(const boost::json::object& o, std::string_view key) {
  auto it = o.find(key);
  if (it == o.end() || it->value().is_null()) return nullptr;
  return &it->value();
}

// The noreturn mark lets optInt end in this call without a return value.
[[noreturn]] void wrongKind(std::string_view key, std::string_view expected) {
  throw badRequest("\"" + std::string(key) + "\" must be " + std::string(expected));
}

// A number too large for a double (1e999) reads as infinity, which no field can hold and which
// would be written back as a different number: such a body is refused whole.
bool holdsInfiniteNumber(const boost::json::value& v) {
  // Only doubles can be infinite; integers and other kinds fall through to false. The walk
  // recurses into nested values, and the parser's depth limit bounds that recursion.
  if (v.is_double()) return !std::isfinite(v.get_double());
  if (v.is_array())
    return std::any_of(v.get_array().begin(), v.get_array().end(), [](const auto& item) { return holdsInfiniteNumber(item); });
  if (v.is_object())
    return std::any_of(v.get_object().begin(), v.get_object().end(),
                       [](const auto& member) { return holdsInfiniteNumber(member.value()); });
  return false;
}

}  // namespace

boost::json::object parseJsonObject(const std::string& body, bool allowEmpty, std::size_t maxBytes) {
  if (body.size() > maxBytes) throw badRequest("Request body too large");
  // A body of nothing but JSON whitespace counts as empty, not as malformed.
  if (body.find_first_not_of(" \t\r\n") == std::string::npos) {
    if (allowEmpty) return {};
    throw badRequest("Request body is required");
  }
  boost::system::error_code ec;
  boost::json::parse_options options;
  options.max_depth = 32;
  // With ec a syntax error comes back as a code; the throwing overload would raise something other
  // than ApiError, which the router answers with 500.
  boost::json::value v = boost::json::parse(body, ec, {}, options);
  if (ec) throw badRequest("Malformed JSON body");
  if (!v.is_object()) throw badRequest("Request body must be a JSON object");
  if (holdsInfiniteNumber(v)) throw badRequest("A number in the body is out of range");
  return std::move(v.as_object());
}

std::optional<std::string> optString(const boost::json::object& o, std::string_view key,
                                     std::size_t maxLength) {
  const auto* v = find(o, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongKind(key, "a string");
  // The size is in bytes, not characters: "é" in UTF-8 counts as 2.
  if (v->as_string().size() > maxLength) throw badRequest("\"" + std::string(key) + "\" is too long");
  return std::string(v->as_string());
}

std::string requireString(const boost::json::object& o, std::string_view key, std::size_t maxLength) {
  auto s = optString(o, key, maxLength);
  // An empty string is refused like a missing one, but a string of spaces passes.
  if (!s || s->empty()) throw badRequest("\"" + std::string(key) + "\" is required");
  return *s;
}

std::optional<std::int64_t> optInt(const boost::json::object& o, std::string_view key) {
  const auto* v = find(o, key);
  if (!v) return std::nullopt;
  if (v->is_int64()) return v->as_int64();
  // The parser picks uint64 only for integers above INT64_MAX, so 9223372036854775808 in a body is
  // refused. A number written 5.0 is a double and is refused too.
  if (v->is_uint64() && v->as_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(v->as_uint64());
  wrongKind(key, "an integer");
}

std::optional<bool> optBool(const boost::json::object& o, std::string_view key) {
  const auto* v = find(o, key);
  if (!v) return std::nullopt;
  if (!v->is_bool()) wrongKind(key, "a boolean");
  return v->as_bool();
}

std::optional<std::vector<std::string>> optStringList(const boost::json::object& o,
                                                      std::string_view key, std::size_t maxItems) {
  const auto* v = find(o, key);
  if (!v) return std::nullopt;
  if (!v->is_array()) wrongKind(key, "a list of strings");
  if (v->as_array().size() > maxItems) throw badRequest("\"" + std::string(key) + "\" has too many items");
  std::vector<std::string> out;
  for (const auto& item : v->as_array()) {
    // A null list means absent, but a null item inside a list is an error. An item over 1000 bytes
    // gets the same message as one of the wrong kind.
    if (!item.is_string() || item.as_string().size() > 1000) wrongKind(key, "a list of strings");
    out.emplace_back(item.as_string());
  }
  return out;
}

// The result points into o, so the parsed body must outlive it.
const boost::json::object* optObject(const boost::json::object& o, std::string_view key) {
  const auto* v = find(o, key);
  if (!v) return nullptr;
  if (!v->is_object()) wrongKind(key, "an object");
  return &v->as_object();
}

const boost::json::array* optArray(const boost::json::object& o, std::string_view key,
                                   std::size_t maxItems) {
  const auto* v = find(o, key);
  if (!v) return nullptr;
  if (!v->is_array()) wrongKind(key, "a list");
  if (v->as_array().size() > maxItems) throw badRequest("\"" + std::string(key) + "\" has too many items");
  return &v->as_array();
}

// Bypasses find and wrongKind, so a field of another kind reads as "" and raises no 400.
std::string storedText(const boost::json::object& o, std::string_view key) {
  if (const auto* v = o.if_contains(key); v && v->is_string()) return std::string(v->as_string());
  return {};
}

}  // namespace plannora
