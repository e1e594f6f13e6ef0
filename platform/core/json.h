#pragma once
// JSON helpers over Boost.JSON: typed readers that are strict on kind, the text form of a
// value, an ordered object writer and compact encoding.
//
// Readers: a missing key or a null value gives nullopt (or the default); a value of the wrong
// kind throws JsonTypeError naming the key, the expected kind and the kind found. Integers and
// doubles are kept apart: optInt accepts only integers, optDouble only doubles, optNum both.
//
// Threading: free functions on values the caller owns; an ObjectWriter belongs to one thread.
//
//   auto title = json::optString(obj, "title", "");
//   json::ObjectWriter w(json::KeyPolicy::OmitEmpty);
//   w.put("title", title).put("note", std::optional<std::string>{});   // note left out
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/json.hpp>

#include "platform/core/date_time.h"

namespace plannora {

struct JsonTypeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace json {

std::optional<std::string> optString(const boost::json::object& obj, std::string_view key);
std::string optString(const boost::json::object& obj, std::string_view key, std::string def);
std::optional<std::int64_t> optInt(const boost::json::object& obj, std::string_view key);
std::int64_t optInt(const boost::json::object& obj, std::string_view key, std::int64_t def);
std::optional<double> optDouble(const boost::json::object& obj, std::string_view key);
double optDouble(const boost::json::object& obj, std::string_view key, double def);
// An integer or a double, read as a double.
std::optional<double> optNum(const boost::json::object& obj, std::string_view key);
double optNum(const boost::json::object& obj, std::string_view key, double def);
std::optional<bool> optBool(const boost::json::object& obj, std::string_view key);
bool optBool(const boost::json::object& obj, std::string_view key, bool def);
// Pointers into obj; nullptr when missing or null.
const boost::json::array* optList(const boost::json::object& obj, std::string_view key);
const boost::json::object* optObject(const boost::json::object& obj, std::string_view key);
// A string read leniently as ISO-8601 (DateTime::tryParse); unparsable text gives nullopt,
// a non-string value throws JsonTypeError.
std::optional<DateTime> optDateTime(const boost::json::object& obj, std::string_view key);

// The value as an object; anything else throws JsonTypeError.
const boost::json::object& asObject(const boost::json::value& value);
const boost::json::array& asArray(const boost::json::value& value);

// "string", "int", "double", "bool", "null", "list", "object".
std::string_view kindName(const boost::json::value& value);

// The value's text as a dynamic language prints it: a string as is, 3, 3.5, 3.0, true, null,
// [1, a], {k: v}.
std::string textForm(const boost::json::value& value);

// Compact encoding (no spaces), keys in stored order, doubles as textForm prints them (3.0).
// A NaN or infinite double throws std::invalid_argument (JSON cannot hold it).
std::string encode(const boost::json::value& value);
// Throws std::invalid_argument on malformed text.
boost::json::value decode(std::string_view text);

// What a writer does with a key whose value is absent (an empty optional) or empty.
enum class KeyPolicy {
  OmitEmpty,       // leave out absent values, empty strings, empty lists and empty objects
  OmitAbsent,      // leave out absent values only; fixed keys are always written
  NullWhenAbsent,  // write every key; an absent value is written as null
};

// Builds an object whose key order is the order of put() calls.
class ObjectWriter {
 public:
  explicit ObjectWriter(KeyPolicy policy) : policy_(policy) {}

  ObjectWriter& put(std::string_view key, std::string_view value);
  ObjectWriter& put(std::string_view key, const std::string& value) { return put(key, std::string_view(value)); }
  ObjectWriter& put(std::string_view key, const char* value) { return put(key, std::string_view(value)); }
  template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
  ObjectWriter& put(std::string_view key, T value) {
    return putInt(key, static_cast<std::int64_t>(value));
  }
  ObjectWriter& put(std::string_view key, double value);
  ObjectWriter& put(std::string_view key, bool value);
  ObjectWriter& put(std::string_view key, boost::json::value value);
  ObjectWriter& put(std::string_view key, boost::json::array value);
  ObjectWriter& put(std::string_view key, boost::json::object value);
  ObjectWriter& put(std::string_view key, const std::optional<std::string>& value);
  ObjectWriter& put(std::string_view key, const std::optional<std::int64_t>& value);
  ObjectWriter& put(std::string_view key, const std::optional<int>& value);
  ObjectWriter& put(std::string_view key, const std::optional<double>& value);
  ObjectWriter& put(std::string_view key, const std::optional<bool>& value);
  ObjectWriter& put(std::string_view key, const std::optional<boost::json::value>& value);
  ObjectWriter& put(std::string_view key, std::nullopt_t);

  boost::json::object take() { return std::move(object_); }

 private:
  ObjectWriter& putInt(std::string_view key, std::int64_t value);
  void putAbsent(std::string_view key);
  void putValue(std::string_view key, boost::json::value value);

  KeyPolicy policy_;
  boost::json::object object_;
};

}  // namespace json
}  // namespace plannora
