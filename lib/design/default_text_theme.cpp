/*
 * Fills a text theme by calling one local lambda nine times, so the styles share family, slant,
 * colour and spacing and differ only in size and weight.
 */
#include "lib/design/default_text_theme.h"

namespace plannora {

ui::TextTheme getDefaultTextTheme(ui::Color textColor, const ScreenUnits& units) {
  // Captures by reference, which holds because the lambda is used only inside this call; the sizes
  // below are design sizes that units.sp converts.
  auto style = [&](double size, ui::FontWeight weight) {
    return ui::TextStyle{.fontFamily = kPoppins,
                         .fontSize = units.sp(size),
                         .fontWeight = weight,
                         .fontStyle = ui::FontStyle::normal,
                         .color = textColor,
                         .height = 0,
                         .letterSpacing = 0};
  };
  using ui::FontWeight;
  ui::TextTheme theme;
  theme.displayLarge = style(39, FontWeight::w500);
  theme.displayMedium = style(31, FontWeight::w500);
  theme.displaySmall = style(25, FontWeight::w500);
  theme.bodyLarge = style(22, FontWeight::w800);
  theme.bodyMedium = style(20, FontWeight::w500);
  theme.bodySmall = style(18, FontWeight::w500);
  theme.labelLarge = style(16, FontWeight::w500);
  theme.labelMedium = style(14, FontWeight::w500);
  theme.labelSmall = style(13, FontWeight::w800);
  return theme;
}

}  // namespace plannora
