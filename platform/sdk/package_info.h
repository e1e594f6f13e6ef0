#pragma once
// PackageInfo and DeviceInfo: what the phone says about the installed app and about itself.
// The host fills them from the system's version and its settings (the build number comes from
// sdk_settings.json, so the update prompts can be shown); tests build them directly.
//
// Lifetime: plain values. Threading: immutable.
#include <string>

namespace plannora {

struct PackageInfo {
  std::string appName = "Plannora";
  std::string packageName = "com.plannora.app";
  std::string version;      // "0.1.0"
  std::string buildNumber;  // "120"; may be anything the platform reports
};

struct DeviceInfo {
  std::string model = "Browser";
  std::string systemName = "Linux";
  std::string systemVersion;
  std::string identifierForVendor;  // stable per data directory
};

}  // namespace plannora
