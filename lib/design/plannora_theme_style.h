#pragma once
// PlannoraThemeStyle: builds the app's two complete themes: the toolkit theme (colour scheme,
// app bar, input decoration, text selection, text theme) plus the design system's colour
// extension (PlannoraColorThemeExtension) and the input decoration theme as extensions.
// Only `dark` gives the dark theme. Each call builds a new theme; nothing is cached.
//
//   ui::Theme{.data = PlannoraThemeStyle::getTheme(getPlannoraTheme(stored),
//                                                  ScreenUnits::forScreen(screen)),
//             .child = app};
//
// Threading: any.
#include "lib/design/plannora_theme_enum.h"
#include "lib/design/screen_units.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/theme.h"

namespace plannora {

class PlannoraThemeStyle {
 public:
  static ui::ThemeData getTheme(PlannoraThemeEnum theme, const ScreenUnits& units = {});
  static ui::ThemeData lightTheme(const ScreenUnits& units = {});
  static ui::ThemeData darkTheme(const ScreenUnits& units = {});
  // The text fields' defaults of a theme (borders, padding, hint, label and error styles).
  static ui::InputDecorationTheme inputDecorationTheme(ui::Brightness brightness, const ScreenUnits& units = {});
};

}  // namespace plannora
