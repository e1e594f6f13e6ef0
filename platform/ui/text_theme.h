// TextTheme: the theme's named text styles (display, headline, title, body and label, each in
// three sizes). A slot the app leaves unset is absent; callers fall back to their own style.
//
//   const TextStyle& small = *Theme::of(context).textTheme.labelSmall;
//
// Lifetime: a plain value. Threading: any.
#pragma once

#include <optional>

#include "platform/ui/text_style.h"

namespace plannora::ui {

struct TextTheme {
  std::optional<TextStyle> displayLarge, displayMedium, displaySmall;
  std::optional<TextStyle> headlineLarge, headlineMedium, headlineSmall;
  std::optional<TextStyle> titleLarge, titleMedium, titleSmall;
  std::optional<TextStyle> bodyLarge, bodyMedium, bodySmall;
  std::optional<TextStyle> labelLarge, labelMedium, labelSmall;
  bool operator==(const TextTheme&) const = default;
};

}  // namespace plannora::ui
