/*
 * Layers text styles and writes them out as CSS. An unset field means "no opinion" in both steps:
 * merge keeps the value underneath, and appendCss writes no declaration, which leaves the page's
 * inherited value in force.
 */
#include "platform/ui/text_style.h"

#include "platform/ui/css.h"

namespace plannora::ui {

// Merging a style with only fontSize 12 over one with fontSize 16 and a red colour gives 12 and
// red. An absent field cannot clear a value, so removing an underline takes an explicit
// TextDecoration::none.
TextStyle TextStyle::merge(const TextStyle& o) const {
  TextStyle r = *this;
  auto take = [](auto& dst, const auto& src) {
    if (src) dst = src;
  };
  take(r.fontFamily, o.fontFamily);
  take(r.fontSize, o.fontSize);
  take(r.fontWeight, o.fontWeight);
  take(r.fontStyle, o.fontStyle);
  take(r.color, o.color);
  take(r.backgroundColor, o.backgroundColor);
  take(r.height, o.height);
  take(r.letterSpacing, o.letterSpacing);
  take(r.decoration, o.decoration);
  take(r.decorationColor, o.decorationColor);
  return r;
}

void TextStyle::appendCss(std::vector<std::pair<std::string, std::string>>& out) const {
  if (fontFamily) {
    std::string family;
    // The 14 covers the opening quote and the 13 characters appended after the name.
    family.reserve(fontFamily->size() + 14);
    family += '\'';
    family += *fontFamily;
    family += "', sans-serif";
    out.emplace_back("font-family", std::move(family));
  }
  if (fontSize) out.emplace_back("font-size", css::px(*fontSize));
  // The enumerators carry the CSS weights as their values, so w600 writes "600".
  if (fontWeight) out.emplace_back("font-weight", std::to_string(static_cast<int>(*fontWeight)));
  if (fontStyle == FontStyle::italic) out.emplace_back("font-style", "italic");
  if (color) out.emplace_back("color", color->css());
  if (backgroundColor) out.emplace_back("background-color", backgroundColor->css());
  // A multiple of 0 (or less) is no usable line height: the font's own line height is kept.
  if (height && *height > 0) out.emplace_back("line-height", css::num(*height));
  if (letterSpacing) out.emplace_back("letter-spacing", css::px(*letterSpacing));
  if (decoration && *decoration != TextDecoration::none) {
    const char* line = *decoration == TextDecoration::underline     ? "underline"
                       : *decoration == TextDecoration::lineThrough ? "line-through"
                                                                    : "overline";
    out.emplace_back("text-decoration-line", line);
    // A decorationColor without a line to colour writes nothing.
    if (decorationColor) out.emplace_back("text-decoration-color", decorationColor->css());
  }
}

}  // namespace plannora::ui
