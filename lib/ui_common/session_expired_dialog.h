#pragma once
// showSessionExpiredDialog: tells the user that the session is over. The dialog stays until
// its one button "OK" is tapped (a tap outside does nothing); "OK" calls `onOk` with the
// dialog's own context, and `onOk` closes the dialog (Navigator::pop on that context), so the
// caller decides what happens first.
//
// The dialog opens at the call; the task completes when it closes, with the value it was
// closed with (none when closed without one).
//
//   showSessionExpiredDialog(context, [](ui::BuildContext& dialog) { ui::Navigator::pop(dialog); });
//
// Threading: UI loop only.
#include <any>
#include <functional>
#include <optional>

#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

using DialogCallback = std::function<void(ui::BuildContext& dialogContext)>;

Task<std::optional<std::any>> showSessionExpiredDialog(ui::BuildContext& context, DialogCallback onOk);

}  // namespace plannora
