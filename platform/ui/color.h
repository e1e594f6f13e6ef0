// A 32-bit ARGB colour value, as the design system writes them (0xFFRRGGBB). Plain value.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace plannora::ui {

struct Color {
  std::uint32_t value = 0xFF000000;

  constexpr int alpha() const { return static_cast<int>((value >> 24) & 0xFF); }
  constexpr int red() const { return static_cast<int>((value >> 16) & 0xFF); }
  constexpr int green() const { return static_cast<int>((value >> 8) & 0xFF); }
  constexpr int blue() const { return static_cast<int>(value & 0xFF); }
  constexpr double opacity() const { return alpha() / 255.0; }

  constexpr Color withAlpha(int a) const {
    return {(static_cast<std::uint32_t>(a & 0xFF) << 24) | (value & 0x00FFFFFF)};
  }
  // Opacity 0..1, rounded to the nearest alpha step.
  Color withOpacity(double opacity) const {
    return withAlpha(static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)));
  }
  static constexpr Color fromARGB(int a, int r, int g, int b) {
    return {(static_cast<std::uint32_t>(a & 0xFF) << 24) | (static_cast<std::uint32_t>(r & 0xFF) << 16) |
            (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF)};
  }
  // Each channel moved linearly from a (t = 0) to b (t = 1) and cut to a whole step, as an
  // animated theme change blends its colours.
  static constexpr Color lerp(Color a, Color b, double t) {
    auto channel = [t](int from, int to) { return std::clamp(static_cast<int>(from + (to - from) * t), 0, 255); };
    return fromARGB(channel(a.alpha(), b.alpha()), channel(a.red(), b.red()), channel(a.green(), b.green()),
                    channel(a.blue(), b.blue()));
  }
  // "rgba(r,g,b,a)" for style sheets.
  std::string css() const;
  // "#AARRGGBB", for dumps and test messages.
  std::string hex() const;

  constexpr bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color transparent{0x00000000};
inline constexpr Color black{0xFF000000};
inline constexpr Color white{0xFFFFFFFF};
inline constexpr Color grey{0xFF9E9E9E};
inline constexpr Color red{0xFFF44336};
inline constexpr Color green{0xFF4CAF50};
inline constexpr Color blue{0xFF2196F3};
inline constexpr Color orange{0xFFFF9800};
inline constexpr Color yellow{0xFFFFEB3B};
}  // namespace Colors

}  // namespace plannora::ui
