/*
 * Answers calendar questions about date-times: same day or minute, week and month edges, distance
 * in days, and a relative day text. Distances come from turning each value's year, month and day
 * into a day number and subtracting, so the time of day and clock changes have no effect. The
 * relative text builds on that distance and hands dates more than seven days away to
 * DateFormatterUtil.
 */
#include "lib/model/rules/date_time_extensions.h"

#include "lib/model/rules/date_formatter_util.h"

namespace plannora {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down; this keeps
  // yoe within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: for 3 April the month term is (153 * 1 + 2) / 5 = 31, plus 3 - 1, giving
  // 33.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t civilDay(const DateTime& t) {
  return daysFromCivil(t.year(), static_cast<unsigned>(t.month()), static_cast<unsigned>(t.day()));
}

}  // namespace

int calendarDaysBetween(const DateTime& a, const DateTime& b) {
  return static_cast<int>(civilDay(b) - civilDay(a));
}

bool compareWithoutTime(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

bool compareWithTime(const DateTime& a, const DateTime& b) {
  return compareWithoutTime(a, b) && a.hour() == b.hour() && a.minute() == b.minute();
}

bool isToday(const DateTime& value) { return compareWithoutTime(value, DateTime::now()); }

DateTime firstDayOfWeek(const DateTime& value, DayOfWeekEnum startDay) {
  const int startWeekday = startDay == DayOfWeekEnum::none ? 1 : static_cast<int>(enumIndex(startDay)) + 1;
  // The remainder can be negative in C++, hence the added 7: Wednesday (3) with a Sunday start (7)
  // gives -4, then 3 days back.
  const int back = ((value.weekday() - startWeekday) % 7 + 7) % 7;
  return value.addDays(-back);
}

DateTime lastDayOfWeek(const DateTime& value, DayOfWeekEnum startDay) {
  return firstDayOfWeek(value, startDay).addDays(6);
}

std::string getDayFullNameForDate(const DateTime& value) {
  static constexpr const char* kNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // Weekdays run from Monday as 1 to Sunday as 7, so Wednesday (3) picks index 2.
  return kNames[(value.weekday() - 1) % 7];
}

DateTime firstDayOfMonth(const DateTime& value) { return DateTime::local(value.year(), value.month(), 1); }

DateTime lastDayOfMonth(const DateTime& value) {
  return DateTime::local(value.year(), value.month(), DateTime::daysInMonth(value.year(), value.month()));
}

std::string toHumanReadableString(const DateTime& value) {
  const int n = calendarDaysBetween(DateTime::now(), value);
  if (n == 0) return "Today";
  if (n == -1) return "Yesterday";
  if (n == 1) return "Tomorrow";
  // Yesterday, today and tomorrow have already returned, so the counts here start at two.
  if (n >= -7 && n <= -2) return std::to_string(-n) + " days ago";
  if (n >= 2 && n <= 7) return "In " + std::to_string(n) + " days";
  return DateFormatterUtil::userPreferDateFormat(value) + " " + DateFormatterUtil::userPreferTimeFormat(value);
}

bool isDue(const DateTime& value) { return !value.isAfter(DateTime::now()); }

std::optional<DateTime> tryParse(std::string_view text) {
  try {
    return DateTime::tryParse(text);
  } catch (const std::exception&) {
    return std::nullopt;  // a year beyond the representable range
  }
}

}  // namespace plannora
