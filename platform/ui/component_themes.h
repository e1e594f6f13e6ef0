// Themes of single components that ThemeData carries: the app bar, text selection and the
// surfaces that float over a screen (dialogs, bottom sheets, pop-up menus). Each field that is
// absent leaves the component's own default, which follows the theme's brightness.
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

// The surface of dialogs (Dialog, AlertDialog and the date and time dialogs).
struct DialogThemeData {
  std::optional<Color> backgroundColor;
  bool operator==(const DialogThemeData&) const = default;
};

// The surface of modal bottom sheets.
struct BottomSheetThemeData {
  std::optional<Color> backgroundColor;
  bool operator==(const BottomSheetThemeData&) const = default;
};

// The surface of pop-up menus and of the open panel of dropdowns.
struct PopupMenuThemeData {
  std::optional<Color> color;
  bool operator==(const PopupMenuThemeData&) const = default;
};

}  // namespace plannora::ui
