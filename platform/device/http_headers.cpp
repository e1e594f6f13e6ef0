/*
 * Keeps header fields as an ordered list of name and value pairs and looks them up without regard
 * to ASCII letter case. A name may occur several times: add() appends, set() replaces.
 */
#include "platform/device/http_headers.h"

#include <algorithm>

namespace plannora {

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// Sizes are compared first because std::equal would otherwise read past the end of a shorter `b`.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

void HttpHeaders::add(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

// Replaces all fields of that name with one, which moves to the end of the list.
void HttpHeaders::set(std::string name, std::string value) {
  remove(name);
  add(std::move(name), std::move(value));
}

void HttpHeaders::remove(std::string_view name) {
  std::erase_if(fields_, [&](const Field& f) { return equalsIgnoringCase(f.first, name); });
}

// With repeated names the first one added wins; all() returns the rest too.
std::optional<std::string> HttpHeaders::get(std::string_view name) const {
  for (const auto& [n, v] : fields_) {
    if (equalsIgnoringCase(n, name)) return v;
  }
  return std::nullopt;
}

std::vector<std::string> HttpHeaders::all(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& [n, v] : fields_) {
    if (equalsIgnoringCase(n, name)) values.push_back(v);
  }
  return values;
}

bool HttpHeaders::contains(std::string_view name) const { return get(name).has_value(); }

}  // namespace plannora
