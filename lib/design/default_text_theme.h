#pragma once
// getDefaultTextTheme: the nine text styles both themes set, all "Poppins" in the given colour,
// upright, letter spacing 0 and line height 0 (the font's own), sizes in sp:
// displayLarge 39/500, displayMedium 31/500, displaySmall 25/500, bodyLarge 22/800,
// bodyMedium 20/500, bodySmall 18/500, labelLarge 16/500, labelMedium 14/500, labelSmall 13/800.
//
//   ui::TextTheme text = getDefaultTextTheme(ui::Color{0xFF202020});
//
// Threading: any.
#include "lib/design/screen_units.h"
#include "platform/ui/color.h"
#include "platform/ui/text_theme.h"

namespace plannora {

inline constexpr const char* kPoppins = "Poppins";
inline constexpr const char* kBebasNeue = "BebasNeue";

ui::TextTheme getDefaultTextTheme(ui::Color textColor, const ScreenUnits& units = {});

}  // namespace plannora
