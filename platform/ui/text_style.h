// TextStyle: how text is drawn. Every field is optional so styles merge: a Text's own style
// over the inherited DefaultTextStyle over the theme's font.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"

namespace plannora::ui {

enum class FontWeight { w100 = 100, w200 = 200, w300 = 300, w400 = 400, w500 = 500, w600 = 600, w700 = 700, w800 = 800, w900 = 900 };
inline constexpr FontWeight kFontNormal = FontWeight::w400;
inline constexpr FontWeight kFontBold = FontWeight::w700;

enum class FontStyle { normal, italic };
enum class TextDecoration { none, underline, lineThrough, overline };
enum class TextAlign { left, right, center, justify, start, end };
enum class TextOverflow { clip, ellipsis, fade, visible };

struct TextStyle {
  std::optional<std::string> fontFamily;
  std::optional<double> fontSize;
  std::optional<FontWeight> fontWeight;
  std::optional<FontStyle> fontStyle;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  std::optional<double> height;         // line height as a multiple of the font size
  std::optional<double> letterSpacing;  // logical pixels
  std::optional<TextDecoration> decoration;
  std::optional<Color> decorationColor;

  // This style with every field that `other` sets replaced (copyWith is the same operation).
  TextStyle merge(const TextStyle& other) const;
  TextStyle copyWith(const TextStyle& changes) const { return merge(changes); }
  // CSS declarations for the fields that are set.
  void appendCss(std::vector<std::pair<std::string, std::string>>& out) const;
  bool operator==(const TextStyle&) const = default;
};

}  // namespace plannora::ui
