// ColorScheme: the named colour roles of a theme (primary, secondary, tertiary, error, surface
// and the colours drawn on them). A role the app does not set keeps the toolkit's default.
//
//   ColorScheme scheme{.brightness = Brightness::dark, .primary = Color{0xFF1E2439}};
//   Theme::of(context).colorScheme.error;
//
// Lifetime: a plain value. Threading: any.
#pragma once

#include "platform/ui/color.h"
#include "platform/ui/media_query.h"

namespace plannora::ui {

struct ColorScheme {
  Brightness brightness = Brightness::light;
  Color primary{0xFF6750A4};
  Color onPrimary = Colors::white;
  Color primaryContainer{0xFFEADDFF};
  Color onPrimaryContainer{0xFF21005D};
  Color secondary{0xFF625B71};
  Color onSecondary = Colors::white;
  Color secondaryContainer{0xFFE8DEF8};
  Color onSecondaryContainer{0xFF1D192B};
  Color tertiary{0xFF7D5260};
  Color onTertiary = Colors::white;
  Color tertiaryContainer{0xFFFFD8E4};
  Color error{0xFFB3261E};
  Color onError = Colors::white;
  Color errorContainer{0xFFF9DEDC};
  Color onErrorContainer{0xFF410E0B};
  Color surface{0xFFFEF7FF};
  Color onSurface{0xFF1D1B20};
  bool operator==(const ColorScheme&) const = default;
};

}  // namespace plannora::ui
