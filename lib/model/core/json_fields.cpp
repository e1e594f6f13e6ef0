/*
 * Reads model fields leniently where a value is absent and strictly where it has the wrong kind.
 * The readers that take an object and a key mostly look the member up once and hand it to the
 * json::Field overload, so both ways of reading share one set of rules.
 */
#include "lib/model/core/json_fields.h"

#include "lib/model/core/member_fields.h"

#include <limits>

namespace plannora::model {

namespace {

// Stores null as no value, so the readers need a single check for missing and null; the key goes
// along for error messages.
json::Field member(const boost::json::object& obj, std::string_view key) {
  const auto* v = obj.if_contains(key);
  return {v && !v->is_null() ? v : nullptr, key};
}

}  // namespace

std::string textOrForm(json::Field field) {
  if (!field.value) return {};
  if (field.value->is_string()) return std::string(field.value->get_string());
  return json::textForm(*field.value);
}

std::string textOrForm(const boost::json::object& obj, std::string_view key) { return textOrForm(member(obj, key)); }

std::optional<int> optInt32(json::Field field) {
  auto v = json::optInt(field);
  if (!v) return std::nullopt;
  // Checked before the cast, which would otherwise change the number silently: with a 32-bit int,
  // 2147483647 passes and 2147483648 throws.
  if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
    throw JsonTypeError("key \"" + std::string(field.key) + "\": integer out of range");
  }
  return static_cast<int>(*v);
}

std::optional<int> optInt32(const boost::json::object& obj, std::string_view key) { return optInt32(member(obj, key)); }

const boost::json::object& objectOrEmpty(const boost::json::object& obj, std::string_view key) {
  // Static because a reference is returned. When the nested object exists, the result points into
  // obj and must not outlive it.
  static const boost::json::object empty;
  const auto* nested = json::optObject(obj, key);
  return nested ? *nested : empty;
}

std::vector<std::string> stringList(json::Field field) {
  std::vector<std::string> out;
  if (const auto* list = json::optList(field)) {
    out.reserve(list->size());
    for (const auto& element : *list) {
      // A null element throws as well, although null in place of the whole list gives an empty
      // one.
      if (!element.is_string()) {
        throw JsonTypeError("key \"" + std::string(field.key) + "\": expected a list of strings, found " +
                            std::string(json::kindName(element)));
      }
      out.emplace_back(element.get_string());
    }
  }
  return out;
}

std::vector<std::string> stringList(const boost::json::object& obj, std::string_view key) {
  return stringList(member(obj, key));
}

// Narrows the view from both ends and copies once: "  a b " gives "a b", and text of white space
// alone gives an empty string.
std::string trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace plannora::model
