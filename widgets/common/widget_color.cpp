/*
 * Converts between hexadecimal text, colour components and CSS text, and holds the shared light
 * and dark pairs. Text enters through uiColorFromHex, subjectColorPair derives the dark shade with
 * lighten, and Color::css turns components back into 0..255 channels. resolveWidgetColorScheme
 * picks the scheme that ColorPair::in takes.
 */
#include "widgets/common/widget_color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace plannora::widgets {
namespace {

// Clamping first keeps components outside 0..1 within a byte. Rounding, not truncating, gives back
// the byte that Color::rgb divided by 255.
int channel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Takes upper case only, because uiColorFromHex has upper-cased its text by then; -1 marks a
// non-digit.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

ColorPair pair(int light, int dark) {
  auto of = [](int hex) { return Color::rgb((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF); };
  return {of(light), of(dark)};
}

}  // namespace

std::string Color::css() const {
  if (alpha >= 1) return fmt::format("#{:02X}{:02X}{:02X}", channel(red), channel(green), channel(blue));
  return fmt::format("rgba({},{},{},{:.3g})", channel(red), channel(green), channel(blue), alpha);
}

std::optional<Color> uiColorFromHex(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  std::string upper(text);
  // toupper is undefined for negative values other than EOF, so bytes above 0x7F must pass through
  // unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string_view digits = upper;
  if (digits.starts_with('#')) digits.remove_prefix(1);
  if (digits.size() != 6) return std::nullopt;
  // The scanner stops at the first character that is not a hexadecimal digit.
  std::uint32_t value = 0;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) break;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  // An early stop leaves a smaller number, which fills the low bytes: "12G456" stops at 0x12,
  // giving blue 18 with red and green 0.
  return Color::rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

Color lighten(const Color& color, double fraction) {
  // With fraction 0.28, a component of 0 becomes 0.28, 0.5 becomes 0.64 and 1 stays 1, so a
  // fraction within 0..1 cannot push a component past 1.
  auto up = [fraction](double c) { return c + fraction * (1 - c); };
  return {up(color.red), up(color.green), up(color.blue), color.alpha};
}

ColorPair subjectColorPair(std::string_view hex) {
  if (auto c = uiColorFromHex(hex)) return {*c, lighten(*c, 0.28)};
  return WidgetPalette::neutral();
}

// Each pair is built under the function-local static's once-only guard and then only read.
const ColorPair& WidgetPalette::textPrimary() { static const ColorPair p = pair(0x1E2B3F, 0xEEF4FA); return p; }
const ColorPair& WidgetPalette::textSecondary() { static const ColorPair p = pair(0x6B7A91, 0x8FA2B8); return p; }
const ColorPair& WidgetPalette::divider() { static const ColorPair p = pair(0xE7ECF3, 0x243244); return p; }
const ColorPair& WidgetPalette::cardBackground() { static const ColorPair p = pair(0xFFFFFF, 0x16222F); return p; }
const ColorPair& WidgetPalette::accent() { static const ColorPair p = pair(0x2196F3, 0x4FADF9); return p; }
const ColorPair& WidgetPalette::chipBackground() { static const ColorPair p = pair(0xF1F4F8, 0x243244); return p; }
const ColorPair& WidgetPalette::danger() { static const ColorPair p = pair(0xD93A2E, 0xFF7A70); return p; }
const ColorPair& WidgetPalette::success() { static const ColorPair p = pair(0x1B8F65, 0x55CC9F); return p; }
// Both schemes share one value, so a subject without a readable colour is not lightened in dark.
const ColorPair& WidgetPalette::neutral() { static const ColorPair p = pair(0x78909C, 0x78909C); return p; }
const ColorPair& WidgetPalette::checkboxRing() { static const ColorPair p = pair(0xE7ECF3, 0x6B7D93); return p; }

// Comparisons are exact and case-sensitive, and an explicit appearance wins before the theme is
// looked at.
ColorScheme resolveWidgetColorScheme(std::string_view appearance, std::string_view appTheme) {
  if (appearance == "light") return ColorScheme::light;
  if (appearance == "dark") return ColorScheme::dark;
  return appTheme == "dark" ? ColorScheme::dark : ColorScheme::light;
}

}  // namespace plannora::widgets
