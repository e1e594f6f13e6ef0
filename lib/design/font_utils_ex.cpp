/*
 * Builds the named text styles from the current theme: the functions all go through
 * themedFontStyle(), which lays family, size, weight and line height over the theme's base style.
 */
#include "lib/design/font_utils_ex.h"

#include "lib/design/default_text_theme.h"
#include "lib/design/screen_units.h"
#include "platform/ui/theme.h"

namespace plannora {

// The merged style names no colour, so the base's colour survives and the text follows the theme.
ui::TextStyle themedFontStyle(ui::BuildContext& context, const char* family, ui::FontWeight weight, double sp) {
  const ui::ThemeData& theme = ui::Theme::of(context);
  // A theme without the design system's text theme still gives a readable style.
  ui::TextStyle base = theme.textTheme.labelSmall.value_or(
      ui::TextStyle{.fontFamily = kPoppins, .color = theme.textColor});
  return base.merge(ui::TextStyle{.fontFamily = family,
                                  .fontSize = ScreenUnits::of(context).sp(sp),
                                  .fontWeight = weight,
                                  .height = 1.2});
}

// X(Regular, 400, 12) becomes poppinsRegular12(), calling themedFontStyle() with weight 400 and
// size 12. The cast relies on FontWeight's values being the numeric weights.
#define PLANNORA_DEFINE_POPPINS(name, weight, size)                                               \
  ui::TextStyle poppins##name##size(ui::BuildContext& context) {                                 \
    return themedFontStyle(context, kPoppins, static_cast<ui::FontWeight>(weight), size);        \
  }
PLANNORA_POPPINS_STYLES(PLANNORA_DEFINE_POPPINS)
#undef PLANNORA_DEFINE_POPPINS

ui::TextStyle bebasNeueRegular28(ui::BuildContext& context) {
  return themedFontStyle(context, kBebasNeue, ui::FontWeight::w400, 28);
}

}  // namespace plannora
