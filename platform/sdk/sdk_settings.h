#pragma once
// SdkSettings: how the host's stand-ins for the outside services behave, read from
// "sdk_settings.json" in the data directory (absent file or key: the defaults below).
//
//   {"services_ready": false, "build_number": "120", "initial_link": "pnrprod://open?type=parents"}
//
// Lifetime: a plain value. Threading: immutable.
#include <filesystem>
#include <optional>
#include <string>

namespace plannora {

struct SdkSettings {
  bool servicesReady = true;
  std::string buildNumber = "1";
  std::optional<std::string> initialLink;

  // A malformed file is reported in the log and the defaults are used.
  static SdkSettings load(const std::filesystem::path& dataDir);
};

}  // namespace plannora
