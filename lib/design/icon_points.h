#pragma once
// Code points of the Material icons that several screens draw (the icon font's glyphs), named
// once here rather than in each screen file.
//
//   Icon{.icon = IconData{.codePoint = icon_points::kChevronRight}, .size = 20}
//
// Lifetime: constants. Threading: any.

namespace plannora::icon_points {

inline constexpr int kAdd = 0xe145;
inline constexpr int kArrowBack = 0xe5c4;
inline constexpr int kCalendar = 0xe935;          // calendar_month
inline constexpr int kCheck = 0xe5ca;
inline constexpr int kCheckCircle = 0xe86c;
inline constexpr int kChevronRight = 0xe5cc;
inline constexpr int kClose = 0xe5cd;
inline constexpr int kDelete = 0xe872;
inline constexpr int kDropdownArrow = 0xea4c;
inline constexpr int kExpandMore = 0xe5cf;
inline constexpr int kKeyboardArrowDown = 0xe313;
inline constexpr int kSchool = 0xe80c;
inline constexpr int kShare = 0xe80d;
inline constexpr int kSparkle = 0xe65f;           // auto_awesome
inline constexpr int kStop = 0xe047;
inline constexpr int kTaskAlt = 0xe2e6;

}  // namespace plannora::icon_points
