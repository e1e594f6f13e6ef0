#pragma once
// SessionUiHandler: what the request interceptor asks of the screens — the current screen's
// language, the session-expired dialog and the way to the sign-in route after a forced logout,
// and the account prompt for guests. The app shell registers one in the service locator once
// the router exists; until then a forced logout still clears the stored session, without a
// dialog. While a handler exists but no screen is shown, the forced logout clears the session
// and runs goToSignIn without a dialog.
//
// Threading: the loop.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/task.h"

namespace plannora {

enum class AccountPromptAnswer { createAccount, notNow, dismissed };

class SessionUiHandler {
 public:
  virtual ~SessionUiHandler() = default;

  // True while the navigator has a current screen.
  virtual bool hasCurrentScreen() const = 0;
  // The language code of the current screen's locale; nullopt without a screen.
  virtual std::optional<std::string> currentLanguageCode() const = 0;

  // Shows "Session Expired" ("Your session has expired. Please login again to continue.", one
  // button "OK", not dismissible by tapping outside); completes when "OK" closed it.
  virtual Task<void> showSessionExpiredDialog() = 0;
  // After the local clear, also when no screen is shown: blank the home-screen widgets, reset
  // the theme state, and while a screen is mounted set the launcher icon "classic" and go to
  // "/onboarding-sign-in-screen".
  virtual Task<void> goToSignIn() = 0;

  // Shows "Create an Account" with "Not Now" and "Create Account"; completes with the answer.
  virtual Task<AccountPromptAnswer> showAccountRequiredPrompt() = 0;
  // "/register-screen", while the screen is mounted.
  virtual void goToRegister() = 0;
};

// The handler registered in the service locator, or null while none is: what the foreground
// client's SessionInterceptorDeps::ui is given at start-up.
std::shared_ptr<SessionUiHandler> registeredSessionUi();

}  // namespace plannora
