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

// The softer rows the Today tab and the student dropdown draw a student in: the avatar's
// background, the ink of its initials and of the status pill's text, the pill's background
// and its dot. Indexed like the palette above, modulo 6.
struct TodayStudentColors {
  ui::Color avatar;
  ui::Color ink;
  ui::Color pill;
  ui::Color dot;
};

inline constexpr std::array<TodayStudentColors, 6> kTodayStudentPalette{{
    {ui::Color{0xFFC7D6EE}, ui::Color{0xFF2E579A}, ui::Color{0xFFE6EFFB}, ui::Color{0xFF5481C7}},
    {ui::Color{0xFFD7E3DA}, ui::Color{0xFF3D5C45}, ui::Color{0xFFE9F1EB}, ui::Color{0xFF6E9A7C}},
    {ui::Color{0xFFDDD5EF}, ui::Color{0xFF5B3F8A}, ui::Color{0xFFEEE9F8}, ui::Color{0xFF8B6DB5}},
    {ui::Color{0xFFC8E3DF}, ui::Color{0xFF2A6B60}, ui::Color{0xFFE5F4F2}, ui::Color{0xFF4A9B8E}},
    {ui::Color{0xFFEDD4DF}, ui::Color{0xFF7A2852}, ui::Color{0xFFF7E8EE}, ui::Color{0xFFB0527A}},
    {ui::Color{0xFFE5D9C5}, ui::Color{0xFF6B4E20}, ui::Color{0xFFF2EBDE}, ui::Color{0xFFA07840}},
}};

inline const TodayStudentColors& todayStudentColors(int index) {
  const int n = static_cast<int>(kTodayStudentPalette.size());
  return kTodayStudentPalette[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace plannora
