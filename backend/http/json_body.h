#pragma once
// Request-body reading: one place that turns a request body into a JSON object and reads
// typed fields from it. Malformed, oversized or wrongly typed input becomes ApiError 400
// naming the key, before any handler changes anything.
#include <boost/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plannora {

inline constexpr std::size_t kMaxJsonBody = 256 * 1024;

// Parses the body as a JSON object. An empty body counts as {} when allowEmpty. A document
// that is not a request body (a file of an archive) comes with its own size limit.
boost::json::object parseJsonObject(const std::string& body, bool allowEmpty = false,
                                    std::size_t maxBytes = kMaxJsonBody);

// Field readers: missing or null -> nullopt; wrong kind -> ApiError 400.
std::optional<std::string> optString(const boost::json::object& o, std::string_view key,
                                     std::size_t maxLength = 10'000);
std::string requireString(const boost::json::object& o, std::string_view key,
                          std::size_t maxLength = 10'000);  // missing or empty -> 400
std::optional<std::int64_t> optInt(const boost::json::object& o, std::string_view key);
std::optional<bool> optBool(const boost::json::object& o, std::string_view key);
std::optional<std::vector<std::string>> optStringList(const boost::json::object& o,
                                                      std::string_view key,
                                                      std::size_t maxItems = 100);
const boost::json::object* optObject(const boost::json::object& o, std::string_view key);
const boost::json::array* optArray(const boost::json::object& o, std::string_view key,
                                   std::size_t maxItems = 100);

// A stored document's field, read leniently: its text, or "" when absent or of another kind.
std::string storedText(const boost::json::object& o, std::string_view key);

}  // namespace plannora
