#pragma once
// Fixed colours that the theme builders and a few screens use directly, in both themes.
//
//   BoxDecoration{.gradient = linearNavy()};
//
// Lifetime: constants. Threading: any.
#include "platform/ui/box_decoration.h"
#include "platform/ui/color.h"

namespace plannora {

// The accent blue of buttons, focused borders and selections.
inline constexpr ui::Color kAccentColor{0xFF0093F4};
// The error red of messages and error borders.
inline constexpr ui::Color kErrorColor{0xFFFF2E70};
// The red of destructive actions (delete, discard) and of their warnings in the forms.
inline constexpr ui::Color kDangerColor{0xFFE5484D};
// The blue of text links on the sign-in screens.
inline constexpr ui::Color kLinkBlue{0xFF2196F3};
// The blue of text links in the forms.
inline constexpr ui::Color kLinkColor{0xFF4A90E2};
inline constexpr ui::Color selectedListColor{0xFF08F6FF};
// #5E7E8D at 20 %.
inline constexpr ui::Color boxContainerColor20{0x335E7E8D};
// #202020 at 70 %.
inline constexpr ui::Color secondaryTextColor{0xB2202020};

// Navy #0A1E3C from 50 % at the bottom centre to 0 % at the top centre.
inline ui::LinearGradient linearNavy() {
  return {.begin = ui::Alignment::bottomCenter(),
          .end = ui::Alignment::topCenter(),
          .colors = {ui::Color{0x800A1E3C}, ui::Color{0x000A1E3C}}};
}

}  // namespace plannora
