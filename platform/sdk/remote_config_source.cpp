/*
 * Serves typed configuration values from two JSON objects, the fetched one laid over the defaults.
 * Each fetch that gets past the hang switch replaces or empties the fetched object as a whole, so
 * keys gone from the file fall back to their defaults. The number and flag getters try to read the
 * fetched value first and then the default, while the text getter takes the first value present.
 */
#include "platform/sdk/remote_config_source.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "platform/core/delay.h"
#include "platform/core/log.h"

namespace plannora {

Task<void> FileRemoteConfigSource::fetchAndActivate() {
  // Counted before the possible hang, so a fetch that never finishes still shows in fetches().
  ++fetches_;
  if (hang_) co_await delay(std::chrono::hours(24 * 365));
  std::ifstream in(file_);
  if (!in) {
    // Also drops values put in by setValue, which last only until a fetch.
    fetched_.clear();
    co_return;
  }
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value json = boost::json::parse(text.str(), ec);
  // An empty file lands here too, since empty text is not valid JSON.
  if (ec || !json.is_object()) {
    log::warn("remote_config.json is not a JSON object; keeping the defaults");
    fetched_.clear();
    co_return;
  }
  fetched_ = std::move(json.as_object());
}

namespace {

std::optional<std::int64_t> readInt(const boost::json::value* v) {
  if (!v) return std::nullopt;
  if (v->is_int64()) return v->as_int64();
  if (v->is_uint64()) return static_cast<std::int64_t>(v->as_uint64());
  if (v->is_string()) {
    // The service hands numbers over as text as often as not.
    const std::string text(v->as_string());
    std::size_t used = 0;
    try {
      const std::int64_t n = std::stoll(text, &used);
      // The whole text must be a number: "121" uses 3 of 3 characters and gives 121, "12a" uses 2
      // of 3 and gives nothing. Text with no number, or one out of range, makes stoll throw and
      // also gives nothing.
      if (used == text.size()) return n;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

std::optional<bool> readBool(const boost::json::value* v) {
  if (!v) return std::nullopt;
  if (v->is_bool()) return v->as_bool();
  // Only these exact spellings count; "True" or a number 1 does not read as a flag.
  if (v->is_string() && (v->as_string() == "true" || v->as_string() == "false")) return v->as_string() == "true";
  return std::nullopt;
}

}  // namespace

const boost::json::value* FileRemoteConfigSource::find(std::string_view key) const {
  // Presence decides, not kind: even a fetched JSON null hides the default.
  if (auto* v = fetched_.if_contains(key)) return v;
  return defaults_.if_contains(key);
}

// A fetched value that does not read as the kind asked for gives the default's reading.
std::int64_t FileRemoteConfigSource::getInt(std::string_view key) const {
  // A fetched [1] does not read as a number, so the default is tried, then 0.
  if (auto n = readInt(fetched_.if_contains(key))) return *n;
  return readInt(defaults_.if_contains(key)).value_or(0);
}

bool FileRemoteConfigSource::getBool(std::string_view key) const {
  if (auto b = readBool(fetched_.if_contains(key))) return *b;
  return readBool(defaults_.if_contains(key)).value_or(false);
}

std::string FileRemoteConfigSource::getString(std::string_view key) const {
  const boost::json::value* v = find(key);
  if (!v) return {};
  if (v->is_string()) return std::string(v->as_string());
  // Any other kind comes back as JSON text, so the number 5 gives "5".
  return boost::json::serialize(*v);
}

}  // namespace plannora
