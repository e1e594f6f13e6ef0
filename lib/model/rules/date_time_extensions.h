#pragma once
// Small date operations used across the app: same-day and same-minute tests, week and month
// boundaries, a relative day text, a due test and a parse that never fails.
//
// Day arithmetic here is calendar-day arithmetic in the value's zone (DateTime::addDays), so a
// week boundary or "in 3 days" stays right across a daylight-saving change.
//
// Threading: any (isToday, isDue and toHumanReadableString read clock()).
#include <optional>
#include <string>
#include <string_view>

#include "lib/model/enums/rotation_schedule_type_enum.h"
#include "platform/core/date_time.h"

namespace plannora {

// DateTimeExtensions
// True when year, month and day are equal (fields as each value states them).
bool compareWithoutTime(const DateTime& a, const DateTime& b);
// True when year, month, day, hour and minute are equal (seconds ignored).
bool compareWithTime(const DateTime& a, const DateTime& b);
bool isToday(const DateTime& value);
// The latest date-time on or before the value that falls on the start day, same time of day.
// A start day of none counts as Monday.
DateTime firstDayOfWeek(const DateTime& value, DayOfWeekEnum startDay);
DateTime lastDayOfWeek(const DateTime& value, DayOfWeekEnum startDay);
// "Mon" .. "Sun".
std::string getDayFullNameForDate(const DateTime& value);

// DateTimeExtension
// Local midnight of the 1st of the value's month.
DateTime firstDayOfMonth(const DateTime& value);
// Local midnight of the last day of the value's month.
DateTime lastDayOfMonth(const DateTime& value);
// "Today", "Yesterday", "Tomorrow", "3 days ago", "In 5 days" (up to 7 days either way), else
// the user's date and time patterns.
std::string toHumanReadableString(const DateTime& value);

// DateTimeDueExtension: true when the value is not after now.
bool isDue(const DateTime& value);

// TZDateTimeExtension: the text parsed as ISO-8601, or none; never throws.
std::optional<DateTime> tryParse(std::string_view text);

// Whole calendar days from a's date to b's date (fields as each value states them).
int calendarDaysBetween(const DateTime& a, const DateTime& b);

}  // namespace plannora
