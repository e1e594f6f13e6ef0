/*
 * Picks the colours a screen draws with: the theme's own extension wins, and the fallbacks are
 * statics because the function returns a reference that must outlive the call.
 */
#include "lib/app/app_colors.h"

#include "platform/ui/theme.h"

namespace plannora {

const PlannoraColorThemeExtension& appColors(ui::BuildContext& context) {
  const ui::ThemeData& theme = ui::Theme::of(context);
  if (const auto* colors = theme.extension<PlannoraColorThemeExtension>()) return *colors;
  static const PlannoraColorThemeExtension light = PlannoraColorThemeExtension::light();
  static const PlannoraColorThemeExtension dark = PlannoraColorThemeExtension::dark();
  return theme.brightness == ui::Brightness::dark ? dark : light;
}

}  // namespace plannora
