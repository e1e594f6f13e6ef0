#pragma once
// AccountTeardown: what ends every trace of the user on the device, after a sign-out or an
// account deletion, in one fixed order:
//
//   sign-out                                 deletion (after the backend deleted the account)
//   1  sign-out-in-progress flag set         1  (the flag was set before the delete request)
//   2  backend sign-out (answer ignored)     -
//   3  session log "user signed out"         3  session log "account deleted"
//   4  local store cleared                   4  local store cleared
//   5  flag cleared                          5  flag cleared
//   6  theme back to the stored one          6  the same
//   7  feedback identity, analytics,         7  the same four
//      survey state, rating state
//   8  background refresh cancelled, local   8  the same
//      notifications cancelled, home-screen
//      widgets blanked
//
// A step that fails or throws is logged and the teardown goes on with the next one: a sign-out
// always ends (the screen never stays "in progress") and the flag is always cleared. Deletion
// also sets the flag and resets the survey and rating state, as sign-out does: a deleted
// account's requests still in flight must not start a forced sign-out, and the next account on
// this phone must not inherit the last one's prompts.
//
// Absent steps are skipped (the parts of the app that own them may not be there).
//
// Lifetime: made per use. Threading: UI loop only.
//
//   AccountTeardown teardown(makeAccountTeardownSteps());
//   co_await teardown.signOut();
#include <functional>
#include <string>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

// Sets the sign-out-in-progress flag for its own lifetime and clears it when it goes, also when
// the coroutine holding it is cancelled half way (a flag left set would keep every later 401
// from refreshing the session).
class SignOutInProgress {
 public:
  SignOutInProgress();
  ~SignOutInProgress();
  SignOutInProgress(const SignOutInProgress&) = delete;
  SignOutInProgress& operator=(const SignOutInProgress&) = delete;
};

struct AccountTeardownSteps {
  std::function<Task<void>()> backendSignOut;
  std::function<Task<void>()> clearLocalStore;
  std::function<void()> resetTheme;
  std::function<Task<void>()> clearFeedbackIdentity;
  std::function<Task<void>()> resetAnalytics;
  std::function<Task<void>()> resetSurveyState;
  std::function<Task<void>()> resetRatingState;
  std::function<void()> cancelBackgroundRefresh;
  std::function<Task<void>()> cancelLocalNotifications;
  std::function<void()> clearHomeWidgets;
};

class AccountTeardown {
 public:
  explicit AccountTeardown(AccountTeardownSteps steps) : steps_(std::move(steps)) {}

  // Runs the sign-out's steps; never throws.
  Task<void> signOut();
  // Runs the steps that follow a successful deletion; never throws. The caller holds a
  // SignOutInProgress from before the delete request.
  Task<void> afterDeletion();

  // The names of the steps that failed, in order (for the log and the tests).
  const std::vector<std::string>& failedSteps() const { return failed_; }

 private:
  Task<void> clearSession(const char* reason);
  Task<void> resetServices();
  Task<void> run(const char* name, std::function<Task<void>()> step);
  void run(const char* name, const std::function<void()>& step);

  AccountTeardownSteps steps_;
  std::vector<std::string> failed_;
};

}  // namespace plannora
