/*
 * Converts a reminder lead time to minutes and pattern text to members, the latter by exact
 * comparison with the wire strings in the EnumTraits tables.
 */
#include "lib/model/enums/date_format_enum.h"

namespace plannora {

int minutes(RemindMeBeforeEnum value) {
  switch (value) {
    case RemindMeBeforeEnum::fiveMinutes: return 5;
    case RemindMeBeforeEnum::fifteenMinutes: return 15;
    case RemindMeBeforeEnum::thirtyMinutes: return 30;
    // From here on the values are whole days of 24 * 60 = 1440 minutes, so seven days give 10080.
    case RemindMeBeforeEnum::oneDay: return 1440;
    case RemindMeBeforeEnum::twoDays: return 2880;
    case RemindMeBeforeEnum::threeDays: return 4320;
    case RemindMeBeforeEnum::fourDays: return 5760;
    case RemindMeBeforeEnum::fiveDays: return 7200;
    case RemindMeBeforeEnum::sixDays: return 8640;
    case RemindMeBeforeEnum::sevenDays: return 10080;
    case RemindMeBeforeEnum::none: return 0;
  }
  return 0;
}

DateFormatEnum getStringToDateFormatEnum(std::string_view pattern) {
  return enumFromWire<DateFormatEnum>(pattern).value_or(DateFormatEnum::none);
}

TimeFormatEnum getStringToTimeFormatEnum(std::string_view pattern) {
  if (pattern.empty()) return TimeFormatEnum::none;
  // "HH.mm" gives hm, while "HH:mm" equals no wire string and so gives jm.
  return enumFromWire<TimeFormatEnum>(pattern).value_or(TimeFormatEnum::jm);
}

}  // namespace plannora
