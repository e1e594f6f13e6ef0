/*
 * Shows dialogs and changes routes on behalf of the request layer. Both need a mounted context
 * from screen(); without one the dialogs are skipped and the route stays as it is. The coroutines
 * hold a shared pointer to the handler across their suspensions, so a shared_ptr must already own
 * it when they start.
 */
#include "lib/app/router_session_ui_handler.h"

#include <exception>
#include <utility>

#include "lib/ui_common/account_required_dialog.h"
#include "lib/ui_common/session_expired_dialog.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace plannora {

// Null covers a missing router, a navigator without a context and a context no longer mounted. The
// pointer is borrowed, so ask again after a co_await instead of keeping it.
ui::BuildContext* RouterSessionUiHandler::screen() const {
  ui::BuildContext* context = router_ ? router_->navigatorKey().currentContext() : nullptr;
  return context && context->mounted() ? context : nullptr;
}

bool RouterSessionUiHandler::hasCurrentScreen() const { return screen() != nullptr; }

Task<void> RouterSessionUiHandler::showSessionExpiredDialog() {
  auto self = shared_from_this();
  ui::BuildContext* context = screen();
  if (!context) co_return;
  // The callback is a named local: g++ 12 destroys a closure built inside the co_await
  // expression twice (see platform/core/task.h).
  DialogCallback onOk = [](ui::BuildContext& dialog) {
    if (ui::Navigator::canPop(dialog)) ui::Navigator::pop(dialog);
  };
  co_await plannora::showSessionExpiredDialog(*context, std::move(onOk));
}

Task<void> RouterSessionUiHandler::goToSignIn() {
  auto self = shared_from_this();
  if (steps_.clearHomeWidgets) co_await steps_.clearHomeWidgets();
  if (steps_.resetTheme) steps_.resetTheme();
  if (!hasCurrentScreen()) co_return;
  if (steps_.setLauncherIcon) {
    try {
      co_await steps_.setLauncherIcon("classic");
    } catch (const std::exception& e) {
      log::debug("Failed to reset launcher icon on logout: {}", e.what());
    }
  }
  // Setting the icon can suspend, and the screen may go away meanwhile, so it is checked again.
  // The check also proves router_ is not null for the call below.
  if (!hasCurrentScreen()) co_return;
  router_->go("/onboarding-sign-in-screen");
}

Task<AccountPromptAnswer> RouterSessionUiHandler::showAccountRequiredPrompt() {
  auto self = shared_from_this();
  ui::BuildContext* context = screen();
  if (!context) co_return AccountPromptAnswer::dismissed;
  DialogCallback onCreateAccount = [](ui::BuildContext& dialog) {
    ui::Navigator::pop(dialog, AccountPromptAnswer::createAccount);
  };
  DialogCallback onNotNow = [](ui::BuildContext& dialog) { ui::Navigator::pop(dialog, AccountPromptAnswer::notNow); };
  auto closedWith = co_await showAccountRequiredDialog(*context, std::move(onCreateAccount), std::move(onNotNow));
  // Closing without a result counts as dismissed, and so does a result that does not hold an
  // AccountPromptAnswer.
  if (!closedWith) co_return AccountPromptAnswer::dismissed;
  co_return ui::resultAs<AccountPromptAnswer>(*closedWith).value_or(AccountPromptAnswer::dismissed);
}

void RouterSessionUiHandler::goToRegister() {
  if (hasCurrentScreen()) router_->go("/register-screen");
}

}  // namespace plannora
