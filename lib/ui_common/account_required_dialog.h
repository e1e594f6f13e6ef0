#pragma once
// showAccountRequiredDialog: asks a guest to create an account before using a feature that
// needs one. "Create Account" calls `onCreateAccount`, "Not Now" calls `onNotNow`, each with
// the dialog's own context (the callback closes the dialog, with a value if it likes); a tap
// outside closes the dialog without calling either.
//
// The dialog opens at the call; the task completes when it closes, with the value it was
// closed with (none after a tap outside).
//
// Threading: UI loop only.
#include <any>
#include <optional>

#include "lib/ui_common/session_expired_dialog.h"

namespace plannora {

Task<std::optional<std::any>> showAccountRequiredDialog(ui::BuildContext& context, DialogCallback onCreateAccount,
                                                        DialogCallback onNotNow);

}  // namespace plannora
