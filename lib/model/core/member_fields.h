/*
 * Lets a fromJson that has already located its members pass them on without another lookup by key.
 * The short readers forward to the platform's json functions; textOrForm, optInt32 and stringList
 * are defined in json_fields.cpp, where the key-based overloads call them.
 */
#pragma once
// The model's field readers (json_fields.h) over members read with a json::MemberTable: same
// defaults, same errors.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "platform/core/json_members.h"

namespace plannora::model {

inline std::string text(json::Field field) { return json::optString(field, std::string()); }
std::string textOrForm(json::Field field);
std::optional<int> optInt32(json::Field field);
inline int int32(json::Field field, int def = 0) { return optInt32(field).value_or(def); }
inline bool flag(json::Field field, bool def = false) { return json::optBool(field, def); }
std::vector<std::string> stringList(json::Field field);
template <class T>
std::vector<T> recordList(json::Field field) {
  std::vector<T> out;
  if (const auto* list = json::optList(field)) {
    out.reserve(list->size());
    // An element that T::fromJson rejects by throwing abandons the whole list.
    for (const auto& element : *list) out.push_back(T::fromJson(element));
  }
  return out;
}

}  // namespace plannora::model
