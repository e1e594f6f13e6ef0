#pragma once
// DeleteAccountScreen ("/delete-account-screen"): the warning, the account's e-mail to confirm,
// "Delete Account" and "Cancel". A deleted account logs "account_deletion", shows "User deleted
// successfully." and goes to "/onboarding-sign-in-screen"; a refusal logs "error_log" and
// shows the backend's message.
//
// ClearAccountDataScreen ("/activities-screen/settings-screen/clear-account-data-screen"): the
// warning, "Clear Account Data" and "Cancel"; cleared data shows "Successfully cleared account
// data" and leaves the screen, an error shows "Error occurred while clearing account data".
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct DeleteAccountScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ClearAccountDataScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
