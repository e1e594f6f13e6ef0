#pragma once
// Color: a 32-bit ARGB colour value (alpha in bits 24-31, then red, green, blue), as the
// model's colour rules read and write it ("#AARRGGBB").
//
// Lifetime: a plain value. Threading: any.
#include <cstdint>

namespace plannora {

struct Color {
  std::uint32_t value = 0;

  constexpr int alpha() const { return static_cast<int>((value >> 24) & 0xFF); }
  constexpr int red() const { return static_cast<int>((value >> 16) & 0xFF); }
  constexpr int green() const { return static_cast<int>((value >> 8) & 0xFF); }
  constexpr int blue() const { return static_cast<int>(value & 0xFF); }

  constexpr bool operator==(const Color&) const = default;
};

}  // namespace plannora
