#pragma once
// HttpHeaders: an ordered list of HTTP header fields with case-insensitive names.
//
// What: the headers of a request or a response, kept in the order they were added (a name may
// repeat, as Set-Cookie does). Lookup ignores the case of names, as HTTP does.
// Lifetime: a plain value; copy freely.
// Threading: no shared state; use from one thread at a time.
//
//   HttpHeaders h;
//   h.set("Content-Type", "application/json");
//   h.get("content-type");  // "application/json"
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plannora {

class HttpHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Field> fields);

  // Appends a field, keeping any earlier field of the same name.
  void add(std::string name, std::string value);
  // Replaces every field of this name (any case) with one field.
  void set(std::string name, std::string value);
  // Removes every field of this name (any case).
  void remove(std::string_view name);

  // The first value of the name, or nullopt.
  std::optional<std::string> get(std::string_view name) const;
  // Every value of the name, in order.
  std::vector<std::string> all(std::string_view name) const;
  bool contains(std::string_view name) const;

  const std::vector<Field>& fields() const { return fields_; }
  bool empty() const { return fields_.empty(); }
  std::size_t size() const { return fields_.size(); }

  bool operator==(const HttpHeaders&) const = default;

 private:
  std::vector<Field> fields_;
};

// True when a and b are equal ignoring ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace plannora
