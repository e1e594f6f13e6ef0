#include "platform/sdk/remote_config_source.h"

#include <fstream>
#include <sstream>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "platform/core/log.h"

namespace plannora {

Task<void> FileRemoteConfigSource::fetchAndActivate() {
  ++fetches_;
  std::ifstream in(file_);
  if (!in) {
    fetched_.clear();
    co_return;
  }
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value json = boost::json::parse(text.str(), ec);
  if (ec || !json.is_object()) {
    log::warn("remote_config.json is not a JSON object; keeping the defaults");
    fetched_.clear();
    co_return;
  }
  fetched_ = std::move(json.as_object());
}

const boost::json::value* FileRemoteConfigSource::find(std::string_view key) const {
  if (auto* v = fetched_.if_contains(key)) return v;
  return defaults_.if_contains(key);
}

std::int64_t FileRemoteConfigSource::getInt(std::string_view key) const {
  const boost::json::value* v = find(key);
  if (!v) return 0;
  if (v->is_int64()) return v->as_int64();
  if (v->is_uint64()) return static_cast<std::int64_t>(v->as_uint64());
  if (v->is_string()) {
    // The service hands numbers over as text as often as not.
    try {
      return std::stoll(std::string(v->as_string()));
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

bool FileRemoteConfigSource::getBool(std::string_view key) const {
  const boost::json::value* v = find(key);
  if (!v) return false;
  if (v->is_bool()) return v->as_bool();
  if (v->is_string()) return v->as_string() == "true";
  return false;
}

std::string FileRemoteConfigSource::getString(std::string_view key) const {
  const boost::json::value* v = find(key);
  if (!v) return {};
  if (v->is_string()) return std::string(v->as_string());
  return boost::json::serialize(*v);
}

}  // namespace plannora
