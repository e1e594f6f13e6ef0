/*
 * Reads the host settings file over the built-in defaults, key by key, so a missing key or one of
 * the wrong kind keeps its default without spoiling the others.
 */
#include "platform/sdk/sdk_settings.h"

#include <fstream>
#include <sstream>

#include <boost/json/parse.hpp>

#include "platform/core/log.h"

namespace plannora {

SdkSettings SdkSettings::load(const std::filesystem::path& dataDir) {
  SdkSettings settings;
  std::ifstream in(dataDir / "sdk_settings.json");
  // No file is the normal case and is not logged, unlike a malformed one.
  if (!in) return settings;
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value json = boost::json::parse(text.str(), ec);
  if (ec || !json.is_object()) {
    log::warn("sdk_settings.json is not a JSON object; using the defaults");
    return settings;
  }
  const auto& o = json.as_object();
  if (auto* v = o.if_contains("services_ready"); v && v->is_bool()) settings.servicesReady = v->as_bool();
  // Accepts text or a whole number: "120" and 120 both give "120". Another kind, such as true,
  // leaves the default "1".
  if (auto* v = o.if_contains("build_number")) {
    if (v->is_string()) settings.buildNumber = std::string(v->as_string());
    if (v->is_int64()) settings.buildNumber = std::to_string(v->as_int64());
  }
  if (auto* v = o.if_contains("initial_link"); v && v->is_string()) settings.initialLink = std::string(v->as_string());
  return settings;
}

}  // namespace plannora
