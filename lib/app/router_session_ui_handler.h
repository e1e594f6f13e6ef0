#pragma once
// RouterSessionUiHandler: the screens' side of the request layer's session handling
// (SessionUiHandler), over the app's router: the session-expired dialog and the way to the
// sign-in route after a forced logout, and the account prompt for guests.
//
// The steps of a sign-out that belong to other parts of the app (blanking the home-screen
// widgets, resetting the theme, the launcher icon) are handed in by start-up; absent steps are
// skipped.
//
// Lifetime: made with std::make_shared and registered in the service locator once the router
// exists; keeps itself alive while one of its tasks runs. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/network/session_ui_handler.h"
#include "platform/ui/go_router.h"

namespace plannora {

class RouterSessionUiHandler final : public SessionUiHandler,
                                     public std::enable_shared_from_this<RouterSessionUiHandler> {
 public:
  struct SignOutSteps {
    std::function<Task<void>()> clearHomeWidgets;
    std::function<void()> resetTheme;
    // Sets the alternate launcher icon by name; may throw (the failure is only logged).
    std::function<Task<void>(std::string)> setLauncherIcon;
  };

  explicit RouterSessionUiHandler(std::shared_ptr<ui::GoRouter> router, SignOutSteps steps = {})
      : router_(std::move(router)), steps_(std::move(steps)) {}

  bool hasCurrentScreen() const override;
  // None: the toolkit has no per-screen locale, so the request layer uses the stored language.
  std::optional<std::string> currentLanguageCode() const override { return std::nullopt; }

  // "OK" closes the dialog; the task then completes.
  Task<void> showSessionExpiredDialog() override;
  // Blanks the widgets, resets the theme, and while a screen is shown sets the launcher icon
  // "classic" and goes to "/onboarding-sign-in-screen".
  Task<void> goToSignIn() override;
  Task<AccountPromptAnswer> showAccountRequiredPrompt() override;
  void goToRegister() override;

 private:
  ui::BuildContext* screen() const;

  std::shared_ptr<ui::GoRouter> router_;
  SignOutSteps steps_;
};

}  // namespace plannora
