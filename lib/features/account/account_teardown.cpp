/*
 * Runs the injected steps one after another, each through a run overload that skips an empty step
 * and turns a failure into a log line and an entry in failed_. Both public entry points hold a
 * SignOutInProgress, then share clearSession and resetServices; only signOut calls the backend
 * first. The coroutines use steps_ and failed_ through the object, so it must outlive them.
 */
#include "lib/features/account/account_teardown.h"

#include <exception>

#include "lib/network/session_state.h"
#include "lib/services/session_logger.h"
#include "platform/core/log.h"

namespace plannora {

SignOutInProgress::SignOutInProgress() { setLoggingOut(true); }
SignOutInProgress::~SignOutInProgress() { setLoggingOut(false); }

// The step is taken by value so that the callable, with its captures, lives in this frame while
// its task is suspended. The step's type picks the overload: one returning a Task is awaited here,
// a void one goes to the plain function below.
Task<void> AccountTeardown::run(const char* name, std::function<Task<void>()> step) {
  if (!step) co_return;
  std::string error;
  try {
    auto task = step();
    co_await std::move(task);
    co_return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  log::error("sign-out step \"{}\" failed: {}", name, error);
  failed_.emplace_back(name);
}

void AccountTeardown::run(const char* name, const std::function<void()>& step) {
  if (!step) return;
  try {
    step();
  } catch (const std::exception& e) {
    log::error("sign-out step \"{}\" failed: {}", name, e.what());
    failed_.emplace_back(name);
  }
}

Task<void> AccountTeardown::clearSession(const char* reason) {
  SessionLogger::cleared(reason);
  co_await run("clear local store", steps_.clearLocalStore);
  // The flag is dropped here, before the guard in the caller ends, so the later steps run with it
  // cleared. It is not counted: this one call clears it however many guards are alive.
  setLoggingOut(false);
  run("reset theme", steps_.resetTheme);
}

Task<void> AccountTeardown::resetServices() {
  co_await run("clear feedback identity", steps_.clearFeedbackIdentity);
  co_await run("reset analytics", steps_.resetAnalytics);
  co_await run("reset survey state", steps_.resetSurveyState);
  co_await run("reset rating state", steps_.resetRatingState);
  run("cancel background refresh", steps_.cancelBackgroundRefresh);
  co_await run("cancel local notifications", steps_.cancelLocalNotifications);
  run("clear home widgets", steps_.clearHomeWidgets);
}

Task<void> AccountTeardown::signOut() {
  const SignOutInProgress flag;
  co_await run("backend sign-out", steps_.backendSignOut);
  co_await clearSession("user signed out");
  co_await resetServices();
}

Task<void> AccountTeardown::afterDeletion() {
  const SignOutInProgress flag;  // the caller's is set too; both end after the store is empty
  co_await clearSession("account deleted");
  co_await resetServices();
}

}  // namespace plannora
