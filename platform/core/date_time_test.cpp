/*
 * Checks DateTime through tables of inputs and expected ISO strings: parsing, printing, field
 * overflow, calendar arithmetic, zone conversion and the process clock. Comparing strings shows
 * the wall-clock fields and the UTC suffix at once. Local results depend on the current time zone,
 * so tests that build local values pin a zone first, and tables that mix zones pin one per case.
 * The expected values around clock changes rest on the 2025 rules for London and New York.
 */
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace date_time_test {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;

// An aggregate, so a table row can stop after the last field it cares about: {2025, 3, 0} is
// midnight. Month and day default to 1 because 0 would mean the previous month or day.
struct Fields {
  int year, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0, microsecond = 0;
};

DateTime localOf(const Fields& f) {
  return DateTime::local(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond, f.microsecond);
}
DateTime utcOf(const Fields& f) {
  return DateTime::utc(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond, f.microsecond);
}

TEST(DateTime, ParsesLenientIso8601) {
  ZonePin zone("Europe/London");
  struct Case {
    const char* note;
    const char* text;
    const char* iso;  // toIso8601String of the result
  };
  // Rows with an offset expect the instant in UTC, which can change the date: 23:30 at -01:00 is
  // 00:30 on the next day. Rows without one keep their wall-clock time and get no suffix.
  const Case cases[] = {
      {"date only is local midnight", "2025-03-10", "2025-03-10T00:00:00.000"},
      {"hours and minutes", "2025-03-10T09:00", "2025-03-10T09:00:00.000"},
      {"space instead of T", "2025-03-10 09:00:00", "2025-03-10T09:00:00.000"},
      {"hours only", "2025-03-10T09", "2025-03-10T09:00:00.000"},
      {"compact form", "20250310T090015", "2025-03-10T09:00:15.000"},
      {"one fraction digit", "2025-03-10T09:00:00.5", "2025-03-10T09:00:00.500"},
      {"six fraction digits", "2025-03-10T09:00:00.123456", "2025-03-10T09:00:00.123456"},
      {"nine digits keep microseconds", "2025-03-10T09:00:00.123456789", "2025-03-10T09:00:00.123456"},
      {"comma fraction", "2025-03-10T09:00:00,25", "2025-03-10T09:00:00.250"},
      {"microseconds only", "2025-03-10T09:00:00.000123", "2025-03-10T09:00:00.000123"},
      {"Z gives UTC", "2025-03-10T09:00:00Z", "2025-03-10T09:00:00.000Z"},
      {"lower-case z", "2025-03-10T09:00:00.5z", "2025-03-10T09:00:00.500Z"},
      {"offset with colon", "2025-03-10T09:00:00+05:30", "2025-03-10T03:30:00.000Z"},
      {"offset without colon", "2025-03-10T09:00:00+0530", "2025-03-10T03:30:00.000Z"},
      {"hours-only offset", "2025-03-10T09:00:00-08", "2025-03-10T17:00:00.000Z"},
      {"offset after a space", "2025-03-10 23:30 -01:00", "2025-03-11T00:30:00.000Z"},
      {"summer local time", "2025-07-01T12:00:00", "2025-07-01T12:00:00.000"},
      {"leap day", "2024-02-29", "2024-02-29T00:00:00.000"},
      {"six-digit year", "+012025-03-10T00:00:00Z", "+012025-03-10T00:00:00.000Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto parsed = DateTime::tryParse(c.text);
    // ASSERT rather than EXPECT, because the next line dereferences the result. A failed parse
    // ends the whole test, not just this case.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->toIso8601String(), c.iso);
  }
}

TEST(DateTime, ParseResultIsUtcOnlyWithAnOffset) {
  ZonePin zone("Europe/London");
  EXPECT_FALSE(DateTime::tryParse("2025-07-01T12:00:00")->isUtc());
  // London is one hour ahead of UTC in July, so local noon is 11:00 UTC.
  EXPECT_EQ(DateTime::tryParse("2025-07-01T12:00:00")->toUtc().toIso8601String(), "2025-07-01T11:00:00.000Z");
  // An explicit zero offset still counts as an offset, so the result is UTC and not London time.
  EXPECT_TRUE(DateTime::tryParse("2025-07-01T12:00:00+00:00")->isUtc());
}

TEST(DateTime, RejectsBadText) {
  // Each text breaks a different part of the grammar. "2025" has a valid year length but no dash
  // after it, "2025-3-10" lacks a second month digit, and ten fraction digits are one too many.
  // The long row of nines is refused by its run length, before a number is built that could
  // overflow.
  const char* bad[] = {
      "", "2025", "2025-3-10", "2025-03-1", "2025/03/10", "2025-13-01", "2025-00-10", "2025-02-29",
      "2025-04-31", "2025-03-10T", "2025-03-10T9:00", "2025-03-10T24:00", "2025-03-10T09:60",
      "2025-03-10T09:00:61", "2025-03-10T09:00:00.", "2025-03-10T09:00:00.1234567890",
      "2025-03-10T09:00:00+5", "2025-03-10T09:00:00+24:00", "2025-03-10T09:00:00Zjunk",
      "2025-03-10x", " 2025-03-10", "not a date", "2025-03-10T09:00:00 ", "\xEF\xBC\x92\xEF\xBC\x90",
      "-2025", "2025-03-10T09:0", "99999999999999999999",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::tryParse(text).has_value());
  }
}

TEST(DateTime, PrintsIso8601) {
  struct Case {
    const char* note;
    DateTime value;
    const char* iso;
  };
  // The pin must come before the table, because the table's DateTime::local() row is built while
  // the array is initialised.
  ZonePin zone("America/New_York");
  const Case cases[] = {
      {"UTC gets Z", DateTime::utc(2025, 3, 10, 9), "2025-03-10T09:00:00.000Z"},
      {"local has no suffix", DateTime::local(2025, 3, 10, 9), "2025-03-10T09:00:00.000"},
      {"milliseconds", DateTime::utc(2025, 3, 10, 9, 0, 0, 7), "2025-03-10T09:00:00.007Z"},
      {"microseconds appended", DateTime::utc(2025, 3, 10, 9, 0, 0, 0, 123), "2025-03-10T09:00:00.000123Z"},
      {"small year padded", DateTime::utc(5, 1, 2), "0005-01-02T00:00:00.000Z"},
      {"year 10000 has sign", DateTime::utc(10000, 1, 1), "+010000-01-01T00:00:00.000Z"},
      {"negative year", DateTime::utc(-1, 1, 1), "-000001-01-01T00:00:00.000Z"},
      {"before the epoch", DateTime::fromMicrosecondsSinceEpoch(-1, true), "1969-12-31T23:59:59.999999Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(c.value.toIso8601String(), c.iso);
    auto back = DateTime::tryParse(c.iso);
    ASSERT_TRUE(back.has_value());
    // Equality also compares the UTC flag, so the round trip fails if the suffix is lost, even
    // when the instant is right. The signed six-digit years check that the printer and the parser
    // agree on that form.
    EXPECT_EQ(*back, c.value);
  }
}

TEST(DateTime, NormalisesFieldOverflow) {
  struct Case {
    const char* note;
    Fields fields;
    const char* iso;
  };
  // Overflow carries in both directions. Month 0 of 2025 is December 2024, so month -11 is eleven
  // months earlier, January 2024. February 2025 has 28 days, so its day 30 lands on 2 March. These
  // are the factories' rules; tryParse() refuses such fields instead.
  const Case cases[] = {
      {"month 13 is next January", {2025, 13, 1}, "2026-01-01T00:00:00.000Z"},
      {"month 0 is last December", {2025, 0, 15}, "2024-12-15T00:00:00.000Z"},
      {"month -11", {2025, -11, 1}, "2024-01-01T00:00:00.000Z"},
      {"day 0 is last day of previous month", {2025, 3, 0}, "2025-02-28T00:00:00.000Z"},
      {"day 0 in a leap year", {2024, 3, 0}, "2024-02-29T00:00:00.000Z"},
      {"day 32", {2025, 1, 32}, "2025-02-01T00:00:00.000Z"},
      {"30 February", {2025, 2, 30}, "2025-03-02T00:00:00.000Z"},
      {"hour 25", {2025, 1, 1, 25}, "2025-01-02T01:00:00.000Z"},
      {"minute -1", {2025, 1, 1, 0, -1}, "2024-12-31T23:59:00.000Z"},
      {"second 3600", {2025, 1, 1, 0, 0, 3600}, "2025-01-01T01:00:00.000Z"},
      {"millisecond 1500", {2025, 1, 1, 0, 0, 0, 1500}, "2025-01-01T00:00:01.500Z"},
      {"microsecond -1", {2025, 1, 1, 0, 0, 0, 0, -1}, "2024-12-31T23:59:59.999999Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Built in UTC, so no zone pin is needed and no clock change can shift the expected values.
    EXPECT_EQ(utcOf(c.fields).toIso8601String(), c.iso);
  }
}

TEST(DateTime, OutOfRangeThrows) {
  // Both arguments fit in an int, but the resulting dates do not fit the supported range: two
  // billion days is over five million years. The calls must throw rather than wrap round.
  EXPECT_THROW(DateTime::utc(2'000'000'000), std::out_of_range);
  EXPECT_THROW(DateTime::utc(2025, 1, 1).addDays(2'000'000'000), std::out_of_range);
}

TEST(DateTime, LocalFieldsInDaylightSavingChanges) {
  struct Case {
    const char* zone;
    const char* note;
    Fields fields;
    const char* utc;
  };
  // A time inside a gap is read with the offset in force before the change. New York's 02:30 at
  // -05:00 is 07:30 UTC, which shows as 03:30 in summer time. In an overlap the first pass is
  // taken, still in summer time: London's 01:30 at +01:00 is 00:30 UTC.
  const Case cases[] = {
      {"Europe/London", "gap maps forward", {2025, 3, 30, 1, 30}, "2025-03-30T01:30:00.000Z"},
      {"Europe/London", "overlap takes the earlier instant", {2025, 10, 26, 1, 30}, "2025-10-26T00:30:00.000Z"},
      {"Europe/London", "winter", {2025, 1, 15, 9}, "2025-01-15T09:00:00.000Z"},
      {"America/New_York", "gap maps forward", {2025, 3, 9, 2, 30}, "2025-03-09T07:30:00.000Z"},
      {"America/New_York", "overlap takes the earlier instant", {2025, 11, 2, 1, 30}, "2025-11-02T05:30:00.000Z"},
      {"America/New_York", "summer", {2025, 7, 4, 12}, "2025-07-04T16:00:00.000Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + ": " + c.note);
    // Pinned inside the loop because the zone differs by row, and before localOf(), which needs it
    // to find the offset.
    ZonePin zone(c.zone);
    EXPECT_EQ(localOf(c.fields).toUtc().toIso8601String(), c.utc);
  }
  ZonePin zone("America/New_York");
  // The missing wall-clock time does not survive: reading the value back gives the moved time.
  EXPECT_EQ(localOf({2025, 3, 9, 2, 30}).toIso8601String(), "2025-03-09T03:30:00.000");
}

TEST(DateTime, AddDaysKeepsWallClockAcrossDaylightSaving) {
  struct Case {
    const char* zone;
    const char* note;
    Fields start;
    int days;
    const char* iso;
    int hoursApart;
  };
  // The hoursApart column is elapsed time, which differs from days * 24 when the clocks change in
  // between. Noon to noon over London's spring change is 23 hours, and the week over it is 7 * 24
  // - 1 = 167. The last row is 24 because 02:30 does not exist on the target day and moves on to
  // 03:30, which makes up for the lost hour.
  const Case cases[] = {
      {"Europe/London", "spring forward", {2025, 3, 29, 12}, 1, "2025-03-30T12:00:00.000", 23},
      {"Europe/London", "fall back", {2025, 10, 25, 12}, 1, "2025-10-26T12:00:00.000", 25},
      {"Europe/London", "backwards over the change", {2025, 3, 31, 9}, -2, "2025-03-29T09:00:00.000", -47},
      {"Europe/London", "midnight to midnight", {2025, 10, 26}, 1, "2025-10-27T00:00:00.000", 25},
      {"Europe/London", "a week over the change", {2025, 3, 24, 8}, 7, "2025-03-31T08:00:00.000", 167},
      {"America/New_York", "spring forward", {2025, 3, 8, 9}, 1, "2025-03-09T09:00:00.000", 23},
      {"America/New_York", "fall back", {2025, 11, 1, 9}, 1, "2025-11-02T09:00:00.000", 25},
      {"America/New_York", "midnight on the change day", {2025, 11, 2}, 1, "2025-11-03T00:00:00.000", 25},
      {"America/New_York", "into a gap maps forward", {2025, 3, 8, 2, 30}, 1, "2025-03-09T03:30:00.000", 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + ": " + c.note);
    ZonePin zone(c.zone);
    const DateTime start = localOf(c.start);
    const DateTime moved = start.addDays(c.days);
    EXPECT_EQ(moved.toIso8601String(), c.iso);
    // The difference is taken start to end, so moving backwards gives a negative figure, as in the
    // -47 row.
    EXPECT_EQ(moved.difference(start), hours(c.hoursApart));
    EXPECT_FALSE(moved.isUtc());
  }
}

TEST(DateTime, UtcDaysAreAlways24Hours) {
  ZonePin zone("Europe/London");
  // London's spring change falls within the next 24 hours, so this would give 23 if addDays() used
  // the local zone for a UTC value.
  const DateTime start = DateTime::utc(2025, 3, 29, 12);
  EXPECT_EQ(start.addDays(1).difference(start), hours(24));
  EXPECT_TRUE(start.addDays(1).isUtc());
}

TEST(DateTime, DateOnlyIsLocalMidnight) {
  struct Case {
    const char* zone;
    Fields value;
    const char* iso;
  };
  // Midnight can have another offset than the time given. On 30 March London is at +01:00 by 15:45
  // but at +00:00 at midnight, so taking 15 h 45 min of elapsed time off would land on 23:00 the
  // day before.
  const Case cases[] = {
      {"Europe/London", {2025, 3, 30, 15, 45, 10, 5}, "2025-03-30T00:00:00.000"},
      {"Europe/London", {2025, 10, 26, 23, 59}, "2025-10-26T00:00:00.000"},
      {"America/New_York", {2025, 3, 9, 12}, "2025-03-09T00:00:00.000"},
      {"America/New_York", {2025, 11, 2, 1, 30}, "2025-11-02T00:00:00.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.iso);
    ZonePin zone(c.zone);
    EXPECT_EQ(localOf(c.value).dateOnly().toIso8601String(), c.iso);
  }
}

TEST(DateTime, AddMonthsNormalisesOverflow) {
  struct Case {
    Fields start;
    int months;
    const char* iso;
  };
  // The day is kept and then normalised, not clamped to the month's end. 31 January plus one month
  // is 31 February, which is 3 March in 2025 and 2 March in the leap year 2024. Going back from 31
  // March passes through the same 31 February, so it stays in March.
  const Case cases[] = {
      {{2025, 1, 31}, 1, "2025-03-03T00:00:00.000Z"},
      {{2024, 1, 31}, 1, "2024-03-02T00:00:00.000Z"},
      {{2025, 11, 15, 8}, 3, "2026-02-15T08:00:00.000Z"},
      {{2025, 3, 31}, -1, "2025-03-03T00:00:00.000Z"},
      {{2025, 1, 10}, -13, "2023-12-10T00:00:00.000Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso);
    EXPECT_EQ(utcOf(c.start).addMonths(c.months).toIso8601String(), c.iso);
  }
  ZonePin zone("Europe/London");
  // Both dates lie before London's change on 30 March, so this covers a local value without a
  // change of offset.
  EXPECT_EQ(DateTime::local(2025, 2, 28, 9).addMonths(1).toIso8601String(), "2025-03-28T09:00:00.000");
}

TEST(DateTime, FieldsAndWeekday) {
  ZonePin zone("America/New_York");
  // Every field has its own value, so an accessor that returns its neighbour's field is noticed.
  const DateTime v = DateTime::local(2025, 3, 10, 9, 8, 7, 6, 5);
  EXPECT_EQ(v.year(), 2025);
  EXPECT_EQ(v.month(), 3);
  EXPECT_EQ(v.day(), 10);
  EXPECT_EQ(v.hour(), 9);
  EXPECT_EQ(v.minute(), 8);
  EXPECT_EQ(v.second(), 7);
  EXPECT_EQ(v.millisecond(), 6);
  EXPECT_EQ(v.microsecond(), 5);
  // New York moved to summer time the day before, so the offset is four hours: 9 + 4 = 13.
  EXPECT_EQ(v.toUtc().hour(), 13);

  struct Case {
    DateTime value;
    int weekday;
  };
  // Weekdays run from 1 for Monday to 7 for Sunday. The day before the epoch is included because a
  // remainder taken from a negative day count could come out wrong.
  const Case cases[] = {
      {DateTime::utc(2025, 3, 10), 1},        {DateTime::utc(2025, 3, 16, 23, 59), 7},
      {DateTime::utc(1970, 1, 1), 4},         {DateTime::utc(1969, 12, 31), 3},
      {DateTime::local(2025, 3, 9, 23, 30), 7},  // Monday already in UTC
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toIso8601String());
    EXPECT_EQ(c.value.weekday(), c.weekday);
  }
}

TEST(DateTime, ZoneConversionsAndComparison) {
  ZonePin zone("Europe/London");
  const DateTime summer = DateTime::local(2025, 7, 1, 12);
  EXPECT_EQ(summer.timeZoneOffset(), hours(1));
  EXPECT_EQ(DateTime::local(2025, 1, 1).timeZoneOffset(), hours(0));
  EXPECT_EQ(summer.toUtc().timeZoneOffset(), hours(0));
  EXPECT_EQ(summer.toUtc().timeZoneName(), "UTC");
  EXPECT_TRUE(summer.toUtc().isAtSameMomentAs(summer));
  EXPECT_NE(summer.toUtc(), summer);  // same instant, different flag
  EXPECT_EQ(summer.toUtc().toLocal(), summer);
  EXPECT_TRUE(summer.isBefore(summer.add(microseconds(1))));
  EXPECT_TRUE(summer.isAfter(summer.subtract(hours(1))));
  // Ordering looks at the instant alone, so <= holds here although == does not.
  EXPECT_TRUE(summer.toUtc() <= summer);
  EXPECT_EQ(summer.millisecondsSinceEpoch(), summer.microsecondsSinceEpoch() / 1000);
  // Rounds down, not towards zero: -1 microsecond belongs to millisecond -1, where plain integer
  // division would give 0.
  EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(-1).millisecondsSinceEpoch(), -1);
  EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(1500, true).microsecondsSinceEpoch(), 1'500'000);

  // A second pin in the same scope changes the local zone for the remaining lines. It is destroyed
  // before the London pin, so the pins unwind in reverse order.
  ZonePin york("America/New_York");
  EXPECT_EQ(DateTime::local(2025, 7, 1).timeZoneName(), "EDT");
  EXPECT_EQ(DateTime::local(2025, 1, 1).timeZoneName(), "EST");
}

TEST(DateTime, NowReadsTheProcessClock) {
  boost::asio::io_context io;
  const std::int64_t start = DateTime::utc(2025, 3, 10, 9).microsecondsSinceEpoch();
  auto manual = std::make_shared<ManualClock>(io, start);
  setClock(manual);
  const DateTime now = DateTime::now();
  manual->advance(std::chrono::minutes(5));
  const DateTime later = DateTime::now();
  // The manual clock was built on this test's own io_context, so it must be taken out before the
  // test returns.
  setClock(nullptr);
  EXPECT_FALSE(now.isUtc());
  // now is a local value, so it is compared by its microsecond count and no zone has to be pinned.
  EXPECT_EQ(now.microsecondsSinceEpoch(), start);
  EXPECT_EQ(later.difference(now), std::chrono::minutes(5));
}

TEST(DateTime, DaysInMonth) {
  struct Case {
    int year, month, days;
  };
  // 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 is one. Month 14 of
  // 2025 carries over to February 2026, which has 28 days.
  const Case cases[] = {{2025, 1, 31}, {2025, 2, 28}, {2024, 2, 29}, {1900, 2, 28},
                        {2000, 2, 29}, {2025, 4, 30}, {2025, 12, 31}, {2025, 14, 28}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(DateTime::daysInMonth(c.year, c.month), c.days);
  }
}

TEST(TimeZone, RejectsUnknownZone) {
  ZonePin zone("Europe/London");
  EXPECT_THROW(setLocalTimeZone("Nowhere/Atlantis"), std::invalid_argument);
  EXPECT_THROW(setLocalTimeZone(""), std::invalid_argument);
  // A refused zone must leave the earlier setting in place, so the pinned one is still reported.
  EXPECT_EQ(localTimeZoneId(), "Europe/London");
}

}  // namespace
}  // namespace date_time_test
}  // namespace plannora
