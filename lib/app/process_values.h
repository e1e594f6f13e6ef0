#pragma once
// Values written once during start-up and read by other parts of the app: the app version (the
// analytics user properties), the current time-zone name (the analytics global properties; it
// may be read before the background start-up work has set it), the link that opened the app,
// and the app language.
//
// Threading: written on the loop at start-up, read on the loop.
#include <optional>
#include <string>

namespace plannora {

struct ProcessValues {
  static inline std::string appVersion;
  static inline std::string currentTimeZone;
  static inline std::optional<std::string> acquisitionLink;
  static inline std::string appLanguage = "en";
};

}  // namespace plannora
