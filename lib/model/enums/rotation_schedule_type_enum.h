#pragma once
// Enumerations of the timetable structure: rotation kind, slot day kind, occurrence kind,
// weekdays and the date-range choice of the class editor.
#include <string_view>

#include "lib/model/enums/enum_table.h"

namespace plannora {

enum class RotationScheduleTypeEnum { weekly, fixed, lettered, none };
enum class NewTimeDayTypeEnum { dayOfWeek, rotational, none };
enum class GeneralOccurrenceListEnum { once, repeating, rotational, none };
enum class DayOfWeekEnum { mon, tue, wed, thu, fri, sat, sun, none };
enum class DatesSelectionEnum { auto_, academicYear, manual };

template <>
struct EnumTraits<RotationScheduleTypeEnum> {
  using E = RotationScheduleTypeEnum;
  static constexpr std::array<EnumEntry<E>, 4> entries{{
      {E::weekly, "weekly", "WEEK_ROTATION"},
      {E::fixed, "fixed", "FIXED"},
      {E::lettered, "lettered", "DAY_ROTATION"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<NewTimeDayTypeEnum> {
  using E = NewTimeDayTypeEnum;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::dayOfWeek, "dayOfWeek", "DAY_OF_WEEK"},
      {E::rotational, "rotational", "ROTATION_DAY"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<GeneralOccurrenceListEnum> {
  using E = GeneralOccurrenceListEnum;
  static constexpr std::array<EnumEntry<E>, 4> entries{{
      {E::once, "once", "ONCE"},
      {E::repeating, "repeating", "WEEKLY"},
      {E::rotational, "rotational", "ROTATIONAL"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<DayOfWeekEnum> {
  using E = DayOfWeekEnum;
  static constexpr std::array<EnumEntry<E>, 8> entries{{
      {E::mon, "mon", "MON"},
      {E::tue, "tue", "TUE"},
      {E::wed, "wed", "WED"},
      {E::thu, "thu", "THU"},
      {E::fri, "fri", "FRI"},
      {E::sat, "sat", "SAT"},
      {E::sun, "sun", "SUN"},
      {E::none, "none", ""},
  }};
};

// `auto` is a C++ keyword; the member is spelled auto_ and keeps the identifier name "auto".
template <>
struct EnumTraits<DatesSelectionEnum> {
  using E = DatesSelectionEnum;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::auto_, "auto", "None"},
      {E::academicYear, "academicYear", "Academic year/term"},
      {E::manual, "manual", "Manual"},
  }};
};

// The first day whose wire string ("MON" .. "SUN") equals the text, else none.
inline DayOfWeekEnum dayOfWeekEnumFromString(std::string_view text) {
  if (text.empty()) return DayOfWeekEnum::none;
  return enumFromWire<DayOfWeekEnum>(text).value_or(DayOfWeekEnum::none);
}

}  // namespace plannora
