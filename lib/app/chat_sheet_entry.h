#pragma once
// showChatBottomSheet: opens the study assistant's chat sheet above the tab shells (from the
// tab bar's assistant button, the apps menu and the assistant intro). The sheet is the chat
// feature's own.
//
// Threading: UI loop only.
#include "lib/features/chat/widgets/chat_bottom_sheet.h"
