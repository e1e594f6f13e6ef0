#pragma once
// CustomThemeData: the common start of the design system's older colour groups: the screen's
// background, its app bar and its text colour. The groups derive from it and compare equal
// when every field, these three first, is equal.
//
// Lifetime: a plain value. Threading: any.
#include "platform/ui/color.h"

namespace plannora {

struct CustomThemeData {
  ui::Color backgroundColor{0xFFF2F6F7};
  ui::Color appBarColor{0xFFF2F6F7};
  ui::Color textColor{0xFF000000};

  // The three values of the dark theme.
  static constexpr CustomThemeData darkBase() {
    return {ui::Color{0xFF1E2439}, ui::Color{0xFF1E2439}, ui::Color{0xFFFFFFFF}};
  }
  bool operator==(const CustomThemeData&) const = default;
};

}  // namespace plannora
