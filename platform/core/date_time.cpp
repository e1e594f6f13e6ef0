/*
 * Converts between instants, stored as microseconds since the epoch, and calendar fields. Building
 * a value turns the fields into wall-clock microseconds, as if they were UTC, and then into an
 * instant through the local zone unless the value is UTC. Reading a field goes the other way: the
 * zone's offset is added, and the result is split into whole days and time of day. Calendar
 * arithmetic works on the wall clock between those two conversions, so the time of day is kept
 * when the offset changes.
 */
#include "platform/core/date_time.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/core/time_zone.h"

namespace plannora {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
// A fixed length holds because days are counted on the wall clock, where a daylight-saving change
// neither adds nor removes time.
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// C++ division rounds toward zero, which would put times just before 1970 on the wrong day.
// Rounding down gives day -1 for -1 microsecond, and with a positive divisor floorMod stays in
// 0..b-1: floorMod(-1, 7) is 6.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the end of the previous year, so the leap day is the last day of
  // a year that starts in March and shifts no later month.
  y -= m <= 2;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
  // April.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 is the distance from 0000-03-01 to the epoch. For
  // 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives
  // 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

// The inverse of daysFromCivil, again in years that start in March; the return line moves January
// and February back into the following calendar year.
Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters on the final day of an
  // era: for doe 146096 the sum is 145999, which gives year 399; without it the result would be
  // 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// Signed overflow is undefined in C++, so the builtin reports it and the caller gets an exception
// instead of a wrong date.
std::int64_t checkedMul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) throw std::out_of_range("DateTime out of range");
  return r;
}
std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) throw std::out_of_range("DateTime out of range");
  return r;
}

// Wall-clock microseconds (the fields read as if UTC), normalising every overflow. Values
// beyond the range of 64-bit microseconds (some 292,000 years) throw std::out_of_range.
std::int64_t wallFromFields(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                            std::int64_t minute, std::int64_t second, std::int64_t millisecond,
                            std::int64_t microsecond) {
  // Counting months from year 0 carries any month into the year: month 13 becomes January of the
  // next year, month 0 December of the previous one.
  const std::int64_t months = year * 12 + (month - 1);
  const std::int64_t y = floorDiv(months, 12);
  const int m = static_cast<int>(floorMod(months, 12)) + 1;
  // The day is an offset from the first of the month, so day 0 or day 31 of a short month lands in
  // the neighbouring month without a special case.
  const std::int64_t days = daysFromCivil(y, m, 1) + (day - 1);
  std::int64_t wall = checkedMul(days, kMicrosPerDay);
  // The fields come from int parameters, so even the hour product stays below about 7.8e18 and
  // fits in 64 bits; the sums are what can overflow.
  wall = checkedAdd(wall, hour * 3600 * kMicrosPerSecond);
  wall = checkedAdd(wall, minute * 60 * kMicrosPerSecond);
  wall = checkedAdd(wall, second * kMicrosPerSecond);
  return checkedAdd(wall, millisecond * 1000 + microsecond);
}

std::int64_t instantFromWall(std::int64_t wall, bool isUtc) {
  return isUtc ? wall : tz::localWallToUtcMicros(wall);
}

}  // namespace

DateTime DateTime::now() { return DateTime(clock().nowMicros(), false); }

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second,
                         int millisecond, int microsecond) {
  return DateTime(instantFromWall(wallFromFields(year, month, day, hour, minute, second, millisecond,
                                                 microsecond),
                                  false),
                  false);
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second,
                       int millisecond, int microsecond) {
  return DateTime(wallFromFields(year, month, day, hour, minute, second, millisecond, microsecond),
                  true);
}

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t micros, bool isUtc) {
  return DateTime(micros, isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(std::int64_t millis, bool isUtc) {
  return DateTime(millis * 1000, isUtc);
}

// Rounds down, so -1 microsecond is -1 millisecond, in step with millisecond(), which gives 999
// there.
std::int64_t DateTime::millisecondsSinceEpoch() const { return floorDiv(micros_, 1000); }

Duration DateTime::timeZoneOffset() const {
  return Duration(isUtc_ ? 0 : tz::localOffsetMicros(micros_));
}

std::string DateTime::timeZoneName() const { return isUtc_ ? "UTC" : tz::localZoneName(micros_); }

namespace {
// The offset is looked up by instant, which has exactly one answer. The way back, instantFromWall,
// has to choose when a wall time is skipped or repeated.
std::int64_t wallOf(std::int64_t micros, bool isUtc) {
  return isUtc ? micros : micros + tz::localOffsetMicros(micros);
}
}  // namespace

int DateTime::year() const {
  return static_cast<int>(civilFromDays(floorDiv(wallOf(micros_, isUtc_), kMicrosPerDay)).year);
}
int DateTime::month() const {
  return civilFromDays(floorDiv(wallOf(micros_, isUtc_), kMicrosPerDay)).month;
}
int DateTime::day() const { return civilFromDays(floorDiv(wallOf(micros_, isUtc_), kMicrosPerDay)).day; }
int DateTime::hour() const {
  return static_cast<int>(floorMod(wallOf(micros_, isUtc_), kMicrosPerDay) / (3600 * kMicrosPerSecond));
}
int DateTime::minute() const {
  // Uses the wall clock, not the instant, because some zones are offset by part of an hour, such
  // as +05:30.
  return static_cast<int>(floorMod(wallOf(micros_, isUtc_), 3600 * kMicrosPerSecond) / (60 * kMicrosPerSecond));
}
int DateTime::second() const {
  return static_cast<int>(floorMod(wallOf(micros_, isUtc_), 60 * kMicrosPerSecond) / kMicrosPerSecond);
}
// Skips the zone lookup: an offset of whole seconds leaves the part below a second unchanged.
int DateTime::millisecond() const { return static_cast<int>(floorMod(micros_, kMicrosPerSecond) / 1000); }
int DateTime::microsecond() const { return static_cast<int>(floorMod(micros_, 1000)); }

int DateTime::weekday() const {
  // 1970-01-01 was a Thursday (4).
  const std::int64_t days = floorDiv(wallOf(micros_, isUtc_), kMicrosPerDay);
  // Day 0 gives (0 + 3) mod 7 + 1 = 4, Thursday; day -1 gives 3, Wednesday.
  return static_cast<int>(floorMod(days + 3, 7)) + 1;
}

DateTime DateTime::addDays(int days) const {
  // Moves the wall clock and not the instant; the offset is then worked out afresh for the new
  // date.
  const std::int64_t wall = checkedAdd(wallOf(micros_, isUtc_), checkedMul(days, kMicrosPerDay));
  return DateTime(instantFromWall(wall, isUtc_), isUtc_);
}

DateTime DateTime::addMonths(int months) const {
  const std::int64_t wall = wallOf(micros_, isUtc_);
  const Civil c = civilFromDays(floorDiv(wall, kMicrosPerDay));
  const std::int64_t timeOfDay = floorMod(wall, kMicrosPerDay);
  // The sum is made in 64 bits, so a large month count cannot overflow int. The time of day is
  // left out here and added back below, before the zone conversion.
  const std::int64_t moved = wallFromFields(c.year, static_cast<std::int64_t>(c.month) + months, c.day, 0, 0, 0, 0, 0);
  return DateTime(instantFromWall(moved + timeOfDay, isUtc_), isUtc_);
}

DateTime DateTime::dateOnly() const {
  const std::int64_t wall = wallOf(micros_, isUtc_);
  // Midnight is converted on its own because on the day of a clock change its offset can differ
  // from the one at this value's time.
  return DateTime(instantFromWall(wall - floorMod(wall, kMicrosPerDay), isUtc_), isUtc_);
}

std::string DateTime::toIso8601String() const {
  const std::int64_t wall = wallOf(micros_, isUtc_);
  const Civil c = civilFromDays(floorDiv(wall, kMicrosPerDay));
  const std::int64_t tod = floorMod(wall, kMicrosPerDay);
  const auto hh = tod / (3600 * kMicrosPerSecond);
  const auto mm = tod / (60 * kMicrosPerSecond) % 60;
  const auto ss = tod / kMicrosPerSecond % 60;
  const auto ms = tod / 1000 % 1000;
  const auto us = tod % 1000;
  std::string out;
  if (c.year >= 0 && c.year <= 9999) {
    out = fmt::format("{:04}", c.year);
  } else {
    // The sign is printed apart from the digits, so year -44 gives "-000044".
    out = fmt::format("{}{:06}", c.year < 0 ? '-' : '+', std::llabs(c.year));
  }
  out += fmt::format("-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", c.month, c.day, hh, mm, ss, ms);
  // These digits follow the milliseconds directly, making a six-digit fraction: 0 ms and 123 µs
  // print as ".000123".
  if (us != 0) out += fmt::format("{:03}", us);
  if (isUtc_) out += 'Z';
  return out;
}

int DateTime::daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Carries the month as wallFromFields does: month 14 of 2025 is February 2026, which has 28
  // days.
  const std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
  const std::int64_t y = floorDiv(months, 12);
  const int m = static_cast<int>(floorMod(months, 12)) + 1;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

}  // namespace plannora
