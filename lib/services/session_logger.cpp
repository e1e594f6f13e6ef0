/*
 * Writes a debug line for each kept or cleared session and passes the same outcome and reason to
 * the installed reporter, if there is one.
 */
#include "lib/services/session_logger.h"

#include "platform/core/log.h"

namespace plannora {

namespace {
// A function-local static, built on first use, so no start-up order matters.
SessionLogger::Reporter& reporter() {
  static SessionLogger::Reporter instance;
  return instance;
}
}  // namespace

void SessionLogger::cleared(std::string_view reason) {
  log::debug("[session] cleared: {}", reason);
  if (reporter()) reporter()(Outcome::cleared, reason);
}

void SessionLogger::kept(std::string_view reason) {
  log::debug("[session] kept: {}", reason);
  if (reporter()) reporter()(Outcome::kept, reason);
}

void SessionLogger::setReporter(Reporter r) { reporter() = std::move(r); }

}  // namespace plannora
