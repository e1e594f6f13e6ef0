#pragma once
// Field readers shared by the model's fromJson functions, on top of platform/core/json.h.
// They keep the model's reader contract: a missing key or null gives the default, a value of
// the wrong JSON kind throws JsonTypeError (the caller turns it into a failure), and no input
// makes them crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "platform/core/json.h"

namespace plannora::model {

// A string, empty when missing or null.
inline std::string text(const boost::json::object& obj, std::string_view key) {
  return json::optString(obj, key, std::string());
}

// A string, or any other value in its text form; empty when missing or null.
std::string textOrForm(const boost::json::object& obj, std::string_view key);

// An integer that fits an int; a larger one is a wrong kind for us and throws JsonTypeError.
std::optional<int> optInt32(const boost::json::object& obj, std::string_view key);
inline int int32(const boost::json::object& obj, std::string_view key, int def = 0) {
  return optInt32(obj, key).value_or(def);
}

inline bool flag(const boost::json::object& obj, std::string_view key, bool def = false) {
  return json::optBool(obj, key, def);
}

// The nested object, or an empty one when missing or null.
const boost::json::object& objectOrEmpty(const boost::json::object& obj, std::string_view key);

// A list of strings; an element of another kind throws JsonTypeError.
std::vector<std::string> stringList(const boost::json::object& obj, std::string_view key);

// A list of records, each element read by T::fromJson (which rejects non-objects).
template <class T>
std::vector<T> recordList(const boost::json::object& obj, std::string_view key) {
  std::vector<T> out;
  if (const auto* list = json::optList(obj, key)) {
    out.reserve(list->size());
    for (const auto& element : *list) out.push_back(T::fromJson(element));
  }
  return out;
}

template <class T>
boost::json::array toJsonArray(const std::vector<T>& items) {
  boost::json::array out;
  out.reserve(items.size());
  for (const auto& item : items) out.emplace_back(item.toJson());
  return out;
}

// Trims ASCII white space at both ends.
std::string trim(std::string_view s);

}  // namespace plannora::model
