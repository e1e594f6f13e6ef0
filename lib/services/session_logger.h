#pragma once
// SessionLogger: the one record of why a session was kept or cleared. Each call writes the
// debug line "[session] cleared: <reason>" or "[session] kept: <reason>" (through the redacting
// logger) and hands the reason to the reporter the app installs (the crash reporter: a
// non-fatal error for a cleared session, a log line for a kept one).
//
// Threading: the loop.
#include <functional>
#include <string_view>

namespace plannora {

class SessionLogger {
 public:
  enum class Outcome { cleared, kept };
  using Reporter = std::function<void(Outcome, std::string_view reason)>;

  static void cleared(std::string_view reason);
  static void kept(std::string_view reason);
  // Installs the reporter (empty: only the log line is written).
  static void setReporter(Reporter reporter);
};

}  // namespace plannora
