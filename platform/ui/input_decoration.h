// InputDecoration: the box, hint, label, error and icons around a text field; the theme's
// InputDecorationTheme (a theme extension) supplies what a field does not set.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/box_decoration.h"
#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace plannora::ui {

enum class InputBorderKind { none, underline, outline };

struct InputBorder {
  InputBorderKind kind = InputBorderKind::underline;
  BorderSide borderSide{};
  BorderRadius borderRadius{};
  double gapPadding = 4;
  static InputBorder none() { return {.kind = InputBorderKind::none}; }
  static InputBorder outline(BorderSide side, BorderRadius radius) { return {InputBorderKind::outline, side, radius}; }
  InputBorder copyWith(std::optional<BorderSide> side) const {
    InputBorder b = *this;
    if (side) b.borderSide = *side;
    return b;
  }
  bool operator==(const InputBorder&) const = default;
};

enum class FloatingLabelBehavior { never, auto_, always };

struct InputDecoration {
  std::string hintText;
  std::optional<TextStyle> hintStyle;
  std::string labelText;
  std::optional<TextStyle> labelStyle;
  std::optional<std::string> errorText;  // shown under the field; absent or empty: no error
  std::optional<TextStyle> errorStyle;
  std::optional<int> errorMaxLines;
  Widget prefixIcon;
  Widget suffixIcon;
  std::optional<bool> filled;
  std::optional<Color> fillColor;
  std::optional<EdgeInsets> contentPadding;
  std::optional<InputBorder> border;
  std::optional<InputBorder> enabledBorder;
  std::optional<InputBorder> focusedBorder;
  std::optional<InputBorder> errorBorder;
  std::optional<InputBorder> focusedErrorBorder;
  std::optional<InputBorder> disabledBorder;
  std::optional<std::string> counterText;  // "" hides the counter
  std::optional<FloatingLabelBehavior> floatingLabelBehavior;
  bool isDense = false;

  bool hasError() const { return errorText && !errorText->empty(); }
  // This decoration with the theme's values filled in where it sets none.
  InputDecoration applyDefaults(const InputDecoration& theme) const;
};

// The theme extension: `ThemeData::setExtension(InputDecorationTheme{...})`.
struct InputDecorationTheme {
  InputDecoration defaults;
};

}  // namespace plannora::ui
