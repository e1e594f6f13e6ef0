/*
 * Picks the chat's palette from the brightness of the theme around the given context and returns
 * it by value. Widgets call it while building and copy single colours into callbacks that run
 * later. The accent is not assigned here, so it keeps its header default in both themes.
 */
#include "lib/features/common/chat/chat_colors.h"

#include "platform/ui/theme.h"

namespace plannora {

using ui::Color;

ChatColors ChatColors::of(ui::BuildContext& context) {
  ChatColors c;
  c.dark = ui::Theme::of(context).brightness == ui::Brightness::dark;
  // A colour added to the struct needs a value in both branches, or one theme is left with its
  // default.
  if (c.dark) {
    c.title = Color{0xFFF1F5F9};
    c.body = Color{0xFFE2E8F0};
    c.muted = Color{0xFF94A3B8};
    c.card = Color{0xFF1E293B};
    c.cardBorder = Color{0xFF334155};
    c.userBubble = Color{0xFF7C6CF0};
    c.userText = Color{0xFFFFFFFF};
    c.assistantBubble = Color{0xFF1E293B};
    c.backgroundTop = Color{0xFF1B1533};
    c.backgroundBottom = Color{0xFF0F172A};
    c.success = Color{0xFF4ADE80};
    c.danger = Color{0xFFF87171};
    c.warning = Color{0xFFFBBF24};
  } else {
    c.title = Color{0xFF0F172A};
    c.body = Color{0xFF1E293B};
    c.muted = Color{0xFF64748B};
    c.card = Color{0xFFFFFFFF};
    c.cardBorder = Color{0xFFE2E8F0};
    c.userBubble = Color{0xFF6C5CE7};
    c.userText = Color{0xFFFFFFFF};
    c.assistantBubble = Color{0xFFF1F0FF};
    c.backgroundTop = Color{0xFFF3F0FF};
    c.backgroundBottom = Color{0xFFFFFFFF};
    c.success = Color{0xFF16A34A};
    c.danger = Color{0xFFDC2626};
    c.warning = Color{0xFFD97706};
  }
  return c;
}

}  // namespace plannora
