#pragma once
// Small writers shared by the entry request bodies: a key is put only when its rule allows it,
// so every body states its key order once, top to bottom.
//
// Threading: any.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

namespace plannora::entry_body {

// Puts `value` under `key` unless it is empty.
inline void putText(boost::json::object& out, std::string_view key, const std::string& value) {
  if (!value.empty()) out[key] = value;
}

inline boost::json::array stringArray(const std::vector<std::string>& values) {
  boost::json::array list;
  list.reserve(values.size());
  for (const auto& v : values) list.emplace_back(v);
  return list;
}

// Puts the list under `key` unless it has no element.
inline void putList(boost::json::object& out, std::string_view key, const std::vector<std::string>& values) {
  if (!values.empty()) out[key] = stringArray(values);
}

template <class T>
void putPresent(boost::json::object& out, std::string_view key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

// {"name": ..., "email": ...} of a parent creating for a child; only when a parent name is set.
inline void putParentMetadata(boost::json::object& out, const std::string& name, const std::string& email) {
  if (name.empty()) return;
  out["parent_metadata"] = boost::json::object{{"name", name}, {"email", email}};
}

// {"child_id": childId} when a child is named, else an empty map: a student's own requests
// carry no query.
inline boost::json::object childQuery(const std::optional<std::string>& childId) {
  if (!childId || childId->empty()) return {};
  return boost::json::object{{"child_id", *childId}};
}

}  // namespace plannora::entry_body
