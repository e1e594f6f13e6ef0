#pragma once
// showChatBottomSheet: opens the study assistant's chat sheet above the tab shells (from the
// tab bar's assistant button, the apps menu and the assistant intro). Until the assistant's
// screens exist the sheet is a placeholder.
//
// Threading: UI loop only.
#include "platform/ui/build_context.h"

namespace plannora {

void showChatBottomSheet(ui::BuildContext& context);

}  // namespace plannora
