#pragma once
// Colours of the widget extensions: an opaque sRGB colour read from "#RRGGBB" text, the
// lightening that keeps a subject colour readable on a dark card, and the shared palette of
// (light, dark) pairs every widget draws with.
//
// Lifetime: plain values; the palette pairs are built once, on first use, and only read after.
// Threading: any.
//
//   auto subject = uiColorFromHex(" #4a7bf7 ");          // 74, 123, 247
//   auto onDark = lighten(*subject, 0.28);
//   WidgetPalette::textPrimary().in(ColorScheme::dark);  // #EEF4FA
#include <optional>
#include <string>
#include <string_view>

namespace plannora::widgets {

// Components 0..1.
struct Color {
  double red = 0, green = 0, blue = 0, alpha = 1;

  static Color rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }
  // "#RRGGBB" (alpha 1) or "rgba(r,g,b,a)" for the page.
  std::string css() const;
  bool operator==(const Color&) const = default;
};

enum class ColorScheme { light, dark };

struct ColorPair {
  Color light, dark;
  const Color& in(ColorScheme scheme) const { return scheme == ColorScheme::dark ? dark : light; }
  bool operator==(const ColorPair&) const = default;
};

// Trims blanks and line breaks, upper-cases, drops one leading "#"; six characters left are read
// as one hexadecimal number up to the first non-digit (none: 0, so "ZZZZZZ" is black); any
// other length gives nothing.
std::optional<Color> uiColorFromHex(std::string_view text);

// Each of red, green, blue moves `fraction` of the way to 1; alpha stays.
Color lighten(const Color& color, double fraction);

// A subject colour as a pair: the colour in light, lightened by 0.28 in dark; the neutral pair
// when the text is no colour.
ColorPair subjectColorPair(std::string_view hex);

struct WidgetPalette {
  static const ColorPair& textPrimary();
  static const ColorPair& textSecondary();
  static const ColorPair& divider();
  static const ColorPair& cardBackground();
  static const ColorPair& accent();
  static const ColorPair& chipBackground();
  static const ColorPair& danger();
  static const ColorPair& success();
  static const ColorPair& neutral();
  // The to-do list's ring around an open checkbox.
  static const ColorPair& checkboxRing();
};

// appearance "light" gives light, "dark" gives dark; anything else follows the app theme:
// dark only for the theme "dark". The phone's own mode plays no part.
ColorScheme resolveWidgetColorScheme(std::string_view appearance, std::string_view appTheme);

}  // namespace plannora::widgets
