// Themes of single components that ThemeData carries: the app bar and text selection. Each
// field that is absent leaves the component's own default.
//
//   ThemeData data{.appBarTheme = {.backgroundColor = Color{0xFFF2F6F7}, .centerTitle = true}};
//
// Lifetime: plain values. Threading: any.
#pragma once

#include <optional>

#include "platform/ui/color.h"
#include "platform/ui/text_style.h"

namespace plannora::ui {

struct AppBarTheme {
  std::optional<Color> backgroundColor;
  std::optional<Color> shadowColor;
  std::optional<Color> iconColor;  // the colour of the bar's icons (its icon theme)
  std::optional<bool> centerTitle;
  std::optional<TextStyle> titleTextStyle;
  bool operator==(const AppBarTheme&) const = default;
};

struct TextSelectionThemeData {
  std::optional<Color> cursorColor;
  std::optional<Color> selectionColor;
  std::optional<Color> selectionHandleColor;
  bool operator==(const TextSelectionThemeData&) const = default;
};

}  // namespace plannora::ui
