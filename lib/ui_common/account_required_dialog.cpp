/*
 * Shows a dialog that offers a guest the choice to create an account or carry on without one. The
 * caller's two callbacks travel through the dialog's builder to the buttons, where each is called
 * with the dialog's own context.
 */
#include "lib/ui_common/account_required_dialog.h"

#include "lib/ui_common/dialog_text_button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

namespace {

// The dialog title's lock.
const ui::IconData kAccountRequiredIcon{.codePoint = ui::material_icons::kLockOutline};

ui::Widget accountRequiredDialog(ui::BuildContext& dialogContext, const DialogCallback& onCreateAccount,
                                 const DialogCallback& onNotNow) {
  // The button handlers run after this function has returned, so they capture a pointer to the
  // context, which must stay valid while the buttons can be pressed, and their own copy of the
  // callback.
  ui::BuildContext* dialog = &dialogContext;
  auto call = [dialog](const DialogCallback& fn) {
    return [dialog, fn] {
      // An empty callback is allowed; the handler then does nothing.
      if (fn) fn(*dialog);
    };
  };
  return ui::AlertDialog{
      .title = ui::Row{.children = {ui::Icon{.icon = kAccountRequiredIcon, .size = 28, .color = ui::Color{0xFF2196F3}},
                                    ui::SizedBox{.width = 10},
                                    ui::Text{.data = "Create an Account"}}},
      .content = ui::Text{.data = "This feature requires an account. Sign up to continue — your schedule, tasks and "
                                  "classes will carry over."},
      .actions = {DialogTextButton{.onPressed = call(onNotNow), .text = "Not Now"},
                  DialogTextButton{.onPressed = call(onCreateAccount), .text = "Create Account"}}};
}

}  // namespace

// The callbacks are moved into the builder because it can run after this function has returned. It
// passes them on by reference and keeps them, so a further build still has them. They are tied
// only to the buttons, so dismissing the dialog by its barrier calls neither.
Task<std::optional<std::any>> showAccountRequiredDialog(ui::BuildContext& context, DialogCallback onCreateAccount,
                                                        DialogCallback onNotNow) {
  return ui::showDialog<std::any>(
      context, {.builder = [onCreateAccount = std::move(onCreateAccount), onNotNow = std::move(onNotNow)](
                               ui::BuildContext& dialog) { return accountRequiredDialog(dialog, onCreateAccount, onNotNow); },
                .barrierDismissible = true});
}

}  // namespace plannora
