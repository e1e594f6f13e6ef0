/*
 * Opens the chat as a modal sheet on the root navigator, so it also covers the tab shells, and
 * returns without waiting for it to close.
 */
#include "lib/app/chat_sheet_entry.h"

#include "lib/app/placeholder_screen.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/element.h"
#include "platform/ui/theme.h"

namespace plannora {

// The background colour comes from the caller's theme at the moment of the call.
void showChatBottomSheet(ui::BuildContext& context) {
  // Opened at the call; nobody waits for the sheet's result.
  auto closed = ui::showModalBottomSheet<std::any>(
      context, {.builder = [](ui::BuildContext&) -> ui::Widget { return PlaceholderSheet{.screen = "ChatBottomSheet"}; },
                .isScrollControlled = true,
                .useSafeArea = true,
                .useRootNavigator = true,
                .backgroundColor = ui::Theme::of(context).scaffoldBackgroundColor,
                .borderRadius = ui::BorderRadius::onlyTop(20)});
}

}  // namespace plannora
