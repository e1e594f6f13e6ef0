#pragma once
// appColors: the design system's colour extension of the ambient theme, or, when the theme
// carries none (a screen shown outside the app's themes, as the route gallery does), the
// standard light or dark extension matching the theme's brightness.
//
//   const auto& menu = appColors(context).menuTabThemeDataV3;
//
// Threading: UI loop only.
#include "lib/design/plannora_color_theme_extension.h"
#include "platform/ui/build_context.h"

namespace plannora {

const PlannoraColorThemeExtension& appColors(ui::BuildContext& context);

}  // namespace plannora
