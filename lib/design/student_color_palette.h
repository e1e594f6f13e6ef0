#pragma once
// The six colours a parent tells students apart by, in slot order: each with its name, the
// swatch, and a light tint with a dark ink drawn on it. A student's slot is the index the
// parent chose (StudentColorChangedNotifier), else the student's position, taken modulo 6.
//
// Lifetime: constant. Threading: any.
//
//   const StudentColor& c = studentColor(index);   // c.name == "Coral" for 1
#include <array>
#include <string_view>

#include "platform/ui/color.h"

namespace plannora {

struct StudentColor {
  std::string_view name;
  ui::Color swatch;
  ui::Color tint;
  ui::Color ink;
};

inline constexpr std::array<StudentColor, 6> kStudentColorPalette{{
    {"Sky", ui::Color{0xFF3C8DBF}, ui::Color{0xFFE1F0FA}, ui::Color{0xFF245C80}},
    {"Coral", ui::Color{0xFFD4623E}, ui::Color{0xFFFBE3DA}, ui::Color{0xFF8A3520}},
    {"Forest", ui::Color{0xFF1E5A2B}, ui::Color{0xFFDBEDDC}, ui::Color{0xFF1B4223}},
    {"Indigo", ui::Color{0xFF5358B4}, ui::Color{0xFFE3E4F6}, ui::Color{0xFF383B86}},
    {"Berry", ui::Color{0xFFB85E88}, ui::Color{0xFFF5E2EA}, ui::Color{0xFF7A3557}},
    {"Plum", ui::Color{0xFF7E3C79}, ui::Color{0xFFEBDDEA}, ui::Color{0xFF5A2A56}},
}};

// The slot's colour; any index (negative ones too) is taken modulo 6.
inline const StudentColor& studentColor(int index) {
  const int n = static_cast<int>(kStudentColorPalette.size());
  return kStudentColorPalette[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace plannora
