#pragma once
// Enumerations of the user's settings: date and time patterns, what holidays and classes are
// called, dark mode, dashboard and confetti switches, reminder lead times and iCal providers.
#include <string_view>

#include "lib/model/enums/enum_table.h"

namespace plannora {

// The wire string is the date pattern.
enum class DateFormatEnum { mmmDy, dMMMy, yMMMd, none };
// The wire string is the time pattern.
enum class TimeFormatEnum { jm, hm, none };
enum class DaysOffEnum { holidays, vacations, daysOff };
enum class TaughtSessionsEnum { lessons, classes };
enum class ThemeModeEnum { systemDefault, on, off };
enum class ShowCompletedTasksOnDashboard { show, hide };
enum class TaskCompletionConfetti { on, off };
enum class RemindMeBeforeEnum {
  fiveMinutes, fifteenMinutes, thirtyMinutes, oneDay, twoDays, threeDays, fourDays, fiveDays,
  sixDays, sevenDays, none
};
// Feed providers; the wire string is the display name.
enum class ICalendarsTypeEnum { google, apple, blackboard, microsoft, canvas, classroom, powerSchool, moodle, none };

template <>
struct EnumTraits<DateFormatEnum> {
  using E = DateFormatEnum;
  static constexpr std::array<EnumEntry<E>, 4> entries{{
      {E::mmmDy, "mmmDy", "MMM d, y"},
      {E::dMMMy, "dMMMy", "d MMM, y"},
      {E::yMMMd, "yMMMd", "y, MMM d"},  // reads "2022, Jan 1": month before day
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<TimeFormatEnum> {
  using E = TimeFormatEnum;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::jm, "jm", "h.mm a"},
      {E::hm, "hm", "HH.mm"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<DaysOffEnum> {
  using E = DaysOffEnum;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::holidays, "holidays", "HOLIDAY"},
      {E::vacations, "vacations", "VACATIONS"},
      {E::daysOff, "daysOff", "DAYS_OFF"},
  }};
};

template <>
struct EnumTraits<TaughtSessionsEnum> {
  using E = TaughtSessionsEnum;
  static constexpr std::array<EnumEntry<E>, 2> entries{{
      {E::lessons, "lessons", "LESSONS"},
      {E::classes, "classes", "CLASSES"},
  }};
};

template <>
struct EnumTraits<ThemeModeEnum> {
  using E = ThemeModeEnum;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::systemDefault, "systemDefault", "SYSTEM_DEFAULT"},
      {E::on, "on", "ON"},
      {E::off, "off", "OFF"},
  }};
};

template <>
struct EnumTraits<ShowCompletedTasksOnDashboard> {
  using E = ShowCompletedTasksOnDashboard;
  static constexpr std::array<EnumEntry<E>, 2> entries{{
      {E::show, "show", "Show"},
      {E::hide, "hide", "Hide"},
  }};
};

template <>
struct EnumTraits<TaskCompletionConfetti> {
  using E = TaskCompletionConfetti;
  static constexpr std::array<EnumEntry<E>, 2> entries{{
      {E::on, "on", "On"},
      {E::off, "off", "Off"},
  }};
};

template <>
struct EnumTraits<RemindMeBeforeEnum> {
  using E = RemindMeBeforeEnum;
  static constexpr std::array<EnumEntry<E>, 11> entries{{
      {E::fiveMinutes, "fiveMinutes", "5 Minutes"},
      {E::fifteenMinutes, "fifteenMinutes", "15 Minutes"},
      {E::thirtyMinutes, "thirtyMinutes", "30 Minutes"},
      {E::oneDay, "oneDay", "1 Day"},
      {E::twoDays, "twoDays", "2 Days"},
      {E::threeDays, "threeDays", "3 Days"},
      {E::fourDays, "fourDays", "4 Days"},
      {E::fiveDays, "fiveDays", "5 Days"},
      {E::sixDays, "sixDays", "6 Days"},
      {E::sevenDays, "sevenDays", "7 Days"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<ICalendarsTypeEnum> {
  using E = ICalendarsTypeEnum;
  static constexpr std::array<EnumEntry<E>, 9> entries{{
      {E::google, "google", "Google Calendar"},
      {E::apple, "apple", "Apple Calendar"},
      {E::blackboard, "blackboard", "Blackboard"},
      {E::microsoft, "microsoft", "Microsoft Teams"},
      {E::canvas, "canvas", "Canvas"},
      {E::classroom, "classroom", "Google Classroom"},
      {E::powerSchool, "powerSchool", "PowerSchool"},
      {E::moodle, "moodle", "Moodle"},
      {E::none, "none", ""},
  }};
};

// The number of minutes a reminder lead time stands for (0 for none).
int minutes(RemindMeBeforeEnum value);

// Date pattern to member; anything unrecognised gives none.
DateFormatEnum getStringToDateFormatEnum(std::string_view pattern);
// Time pattern to member; the empty text gives none, any other unrecognised text gives jm
// (the 12-hour pattern).
TimeFormatEnum getStringToTimeFormatEnum(std::string_view pattern);

}  // namespace plannora
