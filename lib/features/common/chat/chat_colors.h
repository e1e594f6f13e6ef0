#pragma once
// The chat's colours in the light and the dark theme.
//
// Threading: UI loop only (reads the theme).
#include "platform/ui/build_context.h"
#include "platform/ui/color.h"

namespace plannora {

struct ChatColors {
  bool dark = false;
  ui::Color accent{0xFF6C5CE7};
  ui::Color title, body, muted, card, cardBorder, userBubble, userText, assistantBubble, backgroundTop,
      backgroundBottom, success, danger, warning;

  static ChatColors of(ui::BuildContext& context);
};

}  // namespace plannora
