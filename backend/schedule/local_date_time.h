#pragma once
// LocalDateTime: a wall-clock date and time with no zone, the form in which entries travel
// ("2025-03-10T09:00:00.000") and are stored. Day arithmetic is calendar-day arithmetic, so a
// weekly 09:00 class stays at 09:00 across a daylight-saving change.
// Zone conversions (instant <-> wall time in an IANA zone) go through ICU.
// Threading: values; the free functions are thread-safe.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plannora {

struct LocalDateTime {
  std::chrono::sys_days date{};  // the calendar day
  std::int64_t millisOfDay = 0;  // 0 .. 86'399'999

  static LocalDateTime of(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0, int ms = 0);
  std::chrono::year_month_day ymd() const { return std::chrono::year_month_day{date}; }
  int weekday() const;  // 1 = Monday .. 7 = Sunday
  LocalDateTime addDays(int days) const { return {date + std::chrono::days{days}, millisOfDay}; }
  LocalDateTime atTimeOf(const LocalDateTime& other) const { return {date, other.millisOfDay}; }
  LocalDateTime startOfDay() const { return {date, 0}; }
  std::string toIso() const;  // "2025-03-10T09:00:00.000"
  auto operator<=>(const LocalDateTime&) const = default;
};

// Reads an ISO-8601 text: a date alone, or a date with "T" or a blank and a time with optional
// seconds and fraction, optionally followed by "Z" or an offset. A value with a zone is turned
// into wall time of `zone`. Anything else gives nullopt.
std::optional<LocalDateTime> parseLocalDateTime(std::string_view text, std::string_view zone);

// Wall time in `zone` of the instant `micros` (µs since the epoch).
LocalDateTime wallTimeAt(std::int64_t micros, std::string_view zone);
// Whether ICU knows the IANA zone id.
bool isKnownTimeZone(std::string_view zone);
// ISO-8601 UTC text with "Z" of an instant.
std::string utcIso(std::int64_t micros);
// Parses an ISO text to an instant; a text without zone counts as UTC.
std::optional<std::int64_t> parseInstant(std::string_view text);

const char* weekdayCode(int weekday);          // 1 -> "MON" .. 7 -> "SUN"
int weekdayFromCode(std::string_view code);    // "MON" -> 1 .. "SUN" -> 7, else 0

}  // namespace plannora
