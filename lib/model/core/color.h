#pragma once
// ArgbColor: a 32-bit ARGB colour value (alpha in bits 24-31, then red, green, blue), as the
// model's colour rules read and write it ("#AARRGGBB").
//
// Named apart from the toolkit's ui::Color: screen files take the toolkit's names unqualified (using
// namespace ui), and in a unity build they share a translation unit with code that uses this one.
//
// Lifetime: a plain value. Threading: any.
#include <cstdint>

namespace plannora {

struct ArgbColor {
  std::uint32_t value = 0;

  constexpr int alpha() const { return static_cast<int>((value >> 24) & 0xFF); }
  constexpr int red() const { return static_cast<int>((value >> 16) & 0xFF); }
  constexpr int green() const { return static_cast<int>((value >> 8) & 0xFF); }
  constexpr int blue() const { return static_cast<int>(value & 0xFF); }

  constexpr bool operator==(const ArgbColor&) const = default;
};

}  // namespace plannora
