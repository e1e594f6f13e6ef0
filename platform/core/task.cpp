/*
 * Keeps one crash handler for the process behind a mutex, hands it the errors that are neither
 * null nor cancellations, and logs them when none is installed.
 */
#include "platform/core/task.h"

#include <mutex>
#include <string>

#include "platform/core/cancel_token.h"
#include "platform/core/log.h"

namespace plannora {
namespace {

std::mutex& handlerMutex() {
  static std::mutex m;
  return m;
}

CrashHandler& handlerSlot() {
  static CrashHandler handler;
  return handler;
}

}  // namespace

std::string describeError(std::exception_ptr error, std::string_view otherwise) {
  try {
    // Rethrowing is how the type behind the pointer is found; `error` must not be null.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return std::string(otherwise);
  }
}

void setCrashHandler(CrashHandler handler) {
  std::lock_guard lock(handlerMutex());
  handlerSlot() = std::move(handler);
}

void reportCrash(std::exception_ptr error, std::string_view where) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const CancelledError&) {
    return;  // cancelled work ending is not a crash
  } catch (...) {
  }
  CrashHandler handler;
  {
    // Copied under the lock but called after it, so a handler may itself call setCrashHandler()
    // without deadlock.
    std::lock_guard lock(handlerMutex());
    handler = handlerSlot();
  }
  if (handler) {
    handler(error, where);
    return;
  }
  log::error("uncaught error in {}: {}", where, describeError(error));
}

}  // namespace plannora
