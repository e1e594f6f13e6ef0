#pragma once
// DateTime: an instant (microseconds since the Unix epoch) plus a flag saying whether the
// value is read in UTC or in the local time zone (see time_zone.h).
//
// Fields (year() .. microsecond(), weekday()) are computed in the value's zone. Construction
// from fields normalises overflow: month 13 is January of the next year, day 0 is the last day
// of the previous month, hour 25 is 01:00 the next day, and so on.
//
// Local fields that do not exist or exist twice because of a daylight-saving change:
//  - in a gap (clocks jump forward) the wall time is read with the offset in force before the
//    change, so it maps forward: 01:30 on a day when 01:00 jumps to 02:00 gives 02:30.
//  - in an overlap (clocks fall back) the earlier of the two instants is chosen.
//
// Calendar arithmetic (addDays, addMonths, dateOnly) keeps the wall-clock time in the value's
// zone, so a day across a daylight-saving change lasts 23 or 25 hours.
//
// Construction or arithmetic beyond the range of 64-bit microseconds (about ±292,000 years)
// throws std::out_of_range.
//
// Lifetime: a plain value, cheap to copy. The default value is the epoch in UTC.
// Threading: a value may be used from any thread. Local fields read the process-wide local
// zone, which is changed only by setLocalTimeZone() (start-up and tests).
//
//   auto start = DateTime::local(2025, 3, 10, 9);
//   start.toIso8601String();          // "2025-03-10T09:00:00.000"
//   start.addDays(1).weekday();       // 2 (Tuesday)
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/duration.h"

namespace plannora {

class DateTime {
 public:
  DateTime() = default;

  // Now, as a local value, from clock().nowMicros().
  static DateTime now();
  static DateTime local(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                        int second = 0, int millisecond = 0, int microsecond = 0);
  static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                      int second = 0, int millisecond = 0, int microsecond = 0);
  static DateTime fromMicrosecondsSinceEpoch(std::int64_t micros, bool isUtc = false);
  static DateTime fromMillisecondsSinceEpoch(std::int64_t millis, bool isUtc = false);

  // Lenient ISO-8601: "2025-03-10", "2025-03-10T09:00", "2025-03-10 09:00:00.5",
  // fractions of 1-9 digits (kept to the microsecond), "Z", "+05:30", "+0530", "-08".
  // With an offset or "Z" the result is UTC, otherwise local. Bad text gives nullopt.
  static std::optional<DateTime> tryParse(std::string_view text);

  int year() const;
  int month() const;        // 1..12
  int day() const;          // 1..31
  int hour() const;         // 0..23
  int minute() const;
  int second() const;
  int millisecond() const;  // 0..999
  int microsecond() const;  // 0..999 (beyond the milliseconds)
  int weekday() const;      // 1 = Monday .. 7 = Sunday

  bool isUtc() const { return isUtc_; }
  std::int64_t microsecondsSinceEpoch() const { return micros_; }
  std::int64_t millisecondsSinceEpoch() const;
  DateTime toLocal() const { return DateTime(micros_, false); }
  DateTime toUtc() const { return DateTime(micros_, true); }
  // Offset of the value's zone from UTC at this instant (zero for UTC values).
  Duration timeZoneOffset() const;
  // "UTC" for UTC values; otherwise the local zone's short name at this instant ("EST", "EDT").
  std::string timeZoneName() const;

  DateTime add(Duration d) const { return DateTime(micros_ + d.count(), isUtc_); }
  DateTime subtract(Duration d) const { return DateTime(micros_ - d.count(), isUtc_); }
  // this - other.
  Duration difference(const DateTime& other) const {
    return Duration(micros_ - other.micros_);
  }
  // Same wall-clock time n calendar days later (earlier for negative n) in the value's zone.
  DateTime addDays(int days) const;
  // Month arithmetic on the fields, normalising overflow: 31 January + 1 month = 3 March
  // (2 March in a leap year).
  DateTime addMonths(int months) const;
  // Midnight of the same day in the value's zone.
  DateTime dateOnly() const;

  bool isBefore(const DateTime& other) const { return micros_ < other.micros_; }
  bool isAfter(const DateTime& other) const { return micros_ > other.micros_; }
  bool isAtSameMomentAs(const DateTime& other) const { return micros_ == other.micros_; }
  // Same instant and same UTC flag.
  bool operator==(const DateTime& other) const = default;
  // Orders by instant only.
  std::strong_ordering operator<=>(const DateTime& other) const { return micros_ <=> other.micros_; }

  // "2025-03-10T09:00:00.000" (local), "2025-03-10T09:00:00.000Z" (UTC); microseconds are
  // appended when non-zero ("...00.000123"); years outside 0..9999 print as ±yyyyyy.
  std::string toIso8601String() const;

  static int daysInMonth(int year, int month);

 private:
  DateTime(std::int64_t micros, bool isUtc) : micros_(micros), isUtc_(isUtc) {}

  std::int64_t micros_ = 0;
  bool isUtc_ = true;
};

}  // namespace plannora
