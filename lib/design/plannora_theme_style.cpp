/*
 * Assembles a complete theme for one brightness. The public entry points reduce the stored choice
 * to light or dark and pass it, with the screen units that scale fonts, padding and radii, to a
 * single builder. That builder fills the toolkit's own fields first and then attaches three
 * extensions: the input decoration, the design colours and the parent portal's colours. Both
 * themes run through the same steps, so a new setting is added once, with a choice on brightness
 * where the two differ.
 */
#include "lib/design/plannora_theme_style.h"

#include "lib/design/default_text_theme.h"
#include "lib/design/plannora_color_theme_extension.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using ui::Brightness;
using ui::Color;

namespace {

bool isDark(Brightness b) { return b == Brightness::dark; }

ui::AppBarTheme appBarTheme(Brightness b, const ScreenUnits& units) {
  // Shared by the icons and the title so that they match. In light it is pure black, not the
  // 0xFF202020 of the body text.
  const Color ink = isDark(b) ? ui::Colors::white : ui::Colors::black;
  // The same two values as the scaffold background in buildTheme, so the bar has the page's
  // colour. Change them together.
  return {.backgroundColor = isDark(b) ? Color{0xFF1E2439} : Color{0xFFF2F6F7},
          .shadowColor = ui::Colors::black,
          .iconColor = ink,
          .centerTitle = true,
          .titleTextStyle = ui::TextStyle{.fontFamily = kPoppins,
                                          .fontSize = units.sp(17),
                                          .fontWeight = ui::FontWeight::w400,
                                          .color = ink,
                                          .height = 0}};
}

// In both schemes `primary` holds the page background, not the accent. The accent is stored in
// ThemeData::primaryColor, so code that wants it must read it there and not from the scheme.
ui::ColorScheme colorScheme(Brightness b) {
  if (!isDark(b)) {
    return {.brightness = Brightness::light,
            .primary = Color{0xFFF2F6F7},
            .onPrimary = Color{0xFFFFFFFF},
            .primaryContainer = Color{0xFFFFFFFF},
            .onPrimaryContainer = Color{0x33000000},
            .secondary = Color{0xFF8B8E99},
            .onSecondary = Color{0xFF61CFFF},
            .secondaryContainer = Color{0xFFFFFFFF},
            .onSecondaryContainer = Color{0xFF000000},
            .tertiary = selectedListColor.withOpacity(0.2),
            .onTertiary = Color{0xFF08F6FF},
            .tertiaryContainer = Color{0x3308F6FF},
            .error = kErrorColor,
            .onError = kErrorColor,
            .errorContainer = Color{0xFF08F6FF},
            .onErrorContainer = Color{0xFFE3E3E3},
            .surface = Color{0xFF878A96},
            .onSurface = Color{0xFFFFFFFF}};
  }
  return {.brightness = Brightness::dark,
          .primary = Color{0xFF1E2439},
          .onPrimary = Color{0xFF61CFFF},
          .primaryContainer = boxContainerColor20,
          .onPrimaryContainer = Color{0xFF1E2439},
          .secondary = Color{0xFF8B8E99},
          .onSecondary = Color{0xFFFFFFFF},
          .secondaryContainer = Color{0xFF343434},
          .onSecondaryContainer = Color{0xFFFFFFFF},
          .tertiary = Color{0xFF08F6FF},
          .onTertiary = Color{0xFF08F6FF},
          .tertiaryContainer = boxContainerColor20,
          .error = kErrorColor,
          .onError = kErrorColor,
          .errorContainer = Color{0xFF08F6FF},
          .onErrorContainer = Color{0xFF414C71},
          .surface = Color{0xFF878A96},
          .onSurface = Color{0xFFFFFFFF}};
}

ui::ThemeData buildTheme(Brightness b, const ScreenUnits& units) {
  const bool dark = isDark(b);
  const Color textColor = dark ? ui::Colors::white : Color{0xFF202020};
  ui::ThemeData theme;
  theme.brightness = b;
  // Set for dark alone; the light theme keeps whatever ThemeData starts with.
  if (dark) theme.useMaterial3 = true;
  theme.scaffoldBackgroundColor = dark ? Color{0xFF1E2439} : Color{0xFFF2F6F7};
  theme.textColor = textColor;
  theme.primaryColor = kAccentColor;
  theme.fontFamily = kPoppins;
  // The text theme receives the colour and units as arguments, so its styles follow the brightness
  // and the screen scale.
  theme.textTheme = getDefaultTextTheme(textColor, units);
  theme.appBarTheme = appBarTheme(b, units);
  theme.colorScheme = colorScheme(b);
  // Extensions are looked up by type, and setting one of the same type again replaces it. The
  // three attached here have distinct types, so their order does not matter.
  theme.setExtension(PlannoraThemeStyle::inputDecorationTheme(b, units));
  // Alpha 0x4C is 76/255, about 30 %, so selected text stays readable through the highlight.
  const Color selection = dark ? Color{0x4CFFFFFF} : Color{0x4C0093F4};
  theme.textSelectionTheme = {.selectionColor = selection, .selectionHandleColor = selection};
  // Built before the surface themes below because they read their colours from it; the same object
  // is then attached as the extension, so the two agree.
  const PlannoraColorThemeExtension colours = dark ? PlannoraColorThemeExtension::dark() : PlannoraColorThemeExtension::light();
  // The toolkit's floating surfaces take the design system's: dialogs and menus its card colour,
  // modal sheets its sheet colour, so a dialog that names no colour matches the app's own.
  theme.dialogTheme = {.backgroundColor = colours.newDesignSystemColor.cardColor};
  theme.bottomSheetTheme = {.backgroundColor = colours.genericThemeData.bottomSheetColor};
  theme.popupMenuTheme = {.color = colours.newDesignSystemColor.cardColor};
  theme.setExtension(colours);
  // The parent portal draws in one palette whatever the theme.
  theme.setExtension(ParentPortalColors::defaults());
  return theme;
}

}  // namespace

ui::InputDecorationTheme PlannoraThemeStyle::inputDecorationTheme(Brightness b, const ScreenUnits& units) {
  const bool dark = isDark(b);
  // The label is white or black at alpha 0x66, which is 102/255 or 40 %.
  const ui::TextStyle label{.fontFamily = kPoppins,
                            .fontSize = units.sp(15),
                            .fontWeight = ui::FontWeight::w400,
                            .fontStyle = ui::FontStyle::normal,
                            .color = dark ? Color{0x66FFFFFF} : Color{0x66000000},
                            .height = 0,
                            .letterSpacing = 0};
  // All five borders come from this helper and differ only in colour, so a field keeps its
  // outline's width and corner radius when its state changes.
  auto outline = [&](Color color) {
    return ui::InputBorder{.kind = ui::InputBorderKind::outline,
                           .borderSide = {.color = color, .width = 1.2},
                           .borderRadius = ui::BorderRadius::circular(units.r(12)),
                           .gapPadding = 4};
  };
  // withAlpha takes a channel value from 0 to 255, unlike the fraction given to withOpacity in the
  // colour scheme: 0x26 is 38/255, about 15 %.
  const Color errorBorder = kErrorColor.withAlpha(0x26);
  ui::InputDecoration d;
  d.labelStyle = label;
  d.hintStyle = ui::TextStyle{.fontFamily = kPoppins,
                              .fontSize = units.sp(12),
                              .fontWeight = ui::FontWeight::w500,
                              .color = Color{0xFF8899B0},
                              .height = 0,
                              .letterSpacing = 0};
  // Error text is one unit smaller in dark, 11 against 12 before scaling.
  d.errorStyle = ui::TextStyle{.fontFamily = kPoppins,
                               .fontSize = units.sp(dark ? 11 : 12),
                               .fontWeight = ui::FontWeight::w400,
                               .color = kErrorColor};
  d.errorMaxLines = 2;
  d.floatingLabelBehavior = ui::FloatingLabelBehavior::never;
  d.isDense = false;
  // The horizontal insets scale with the screen's width and the vertical ones with its height.
  d.contentPadding = ui::EdgeInsets{units.w(20), units.h(15), units.w(20), units.h(15)};
  // Dark fields are filled by default, with black at 0x33, 51/255 or 20 %. Light fields are not,
  // although a white fill colour is still stored.
  d.filled = dark;
  d.fillColor = dark ? Color{0x33000000} : Color{0xFFFFFFFF};
  d.border = outline(Color{0xFFD8DDE6});
  d.enabledBorder = outline(Color{0xFFD8DDE6});
  d.focusedBorder = outline(kAccentColor);
  d.errorBorder = outline(errorBorder);
  // Same as the unfocused error border, so a field in error looks alike with and without focus,
  // while a valid one changes to the accent.
  d.focusedErrorBorder = outline(errorBorder);
  return {.defaults = d};
}

ui::ThemeData PlannoraThemeStyle::lightTheme(const ScreenUnits& units) { return buildTheme(Brightness::light, units); }
ui::ThemeData PlannoraThemeStyle::darkTheme(const ScreenUnits& units) { return buildTheme(Brightness::dark, units); }

ui::ThemeData PlannoraThemeStyle::getTheme(PlannoraThemeEnum theme, const ScreenUnits& units) {
  // A value added to the enum lands on light here without any compiler hint, so another dark theme
  // needs its own test.
  return theme == PlannoraThemeEnum::dark ? darkTheme(units) : lightTheme(units);
}

}  // namespace plannora
