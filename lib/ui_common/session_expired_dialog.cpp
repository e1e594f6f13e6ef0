/*
 * Builds a modal alert whose single button hands control to the caller's callback.
 * showSessionExpiredDialog passes a builder to showDialog, and the builder calls
 * sessionExpiredDialog with the dialog's own context, which the button later gives to onOk.
 * Nothing here closes the dialog; that is left to onOk.
 */
#include "lib/ui_common/session_expired_dialog.h"

#include "lib/ui_common/dialog_text_button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/text.h"

namespace plannora {

namespace {

// The amber warning triangle, by its Material name like every icon the App draws.
const ui::IconData kSessionExpiredIcon{.codePoint = ui::material_icons::kWarningAmber};

ui::Widget sessionExpiredDialog(ui::BuildContext& dialogContext, const DialogCallback& onOk) {
  // The tap handler keeps this address and its own copy of onOk, so it does not rely on the
  // builder's copy. An empty onOk makes the tap do nothing.
  ui::BuildContext* dialog = &dialogContext;
  return ui::AlertDialog{
      .title = ui::Row{.children = {ui::Icon{.icon = kSessionExpiredIcon, .size = 28, .color = ui::Color{0xFFFF9800}},
                                    ui::SizedBox{.width = 10},
                                    ui::Text{.data = "Session Expired"}}},
      .content = ui::Text{.data = "Your session has expired. Please login again to continue."},
      .actions = {DialogTextButton{.onPressed = [dialog, onOk] { if (onOk) onOk(*dialog); }, .text = "OK"}}};
}

}  // namespace

Task<std::optional<std::any>> showSessionExpiredDialog(ui::BuildContext& context, DialogCallback onOk) {
  return ui::showDialog<std::any>(
      context, {.builder = [onOk = std::move(onOk)](ui::BuildContext& dialog) { return sessionExpiredDialog(dialog, onOk); },
                .barrierDismissible = false});
}

}  // namespace plannora
