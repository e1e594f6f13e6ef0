/*
 * Pins down how widget date texts are read and how clock times, countdowns and progress come out.
 * The tests that read or print local time first create a ZonePin, so their expected values name a
 * known zone; the countdown test works on UTC instants and differences and needs none. Parsing is
 * driven by a table, with one trace note per row to name the failing text.
 */
#include "widgets/common/widget_time.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"

namespace plannora::widgets {
namespace widget_time_test {
namespace {

TEST(WidgetTime, ParsesWhatTheAppWrites) {
  ZonePin zone("Europe/London");
  const auto local = [](int h, int m) { return DateTime::local(2025, 3, 10, h, m).microsecondsSinceEpoch(); };
  const auto utc = [](int h, int m) { return DateTime::utc(2025, 3, 10, h, m).microsecondsSinceEpoch(); };
  // The micros of a row are the expected instant, or nullopt when the text has to be refused. The
  // offset row shows the conversion: 10:00 at +01:00 is 09:00 UTC.
  const struct { const char* note; const char* text; std::optional<std::int64_t> micros; } rows[] = {
      {"local, no fraction", "2025-03-10T09:00:00", local(9, 0)},
      {"local, three digits", "2025-03-10T09:00:00.000", local(9, 0)},
      {"UTC with milliseconds", "2025-03-10T09:00:00.000Z", utc(9, 0)},
      {"offset without fraction", "2025-03-10T10:00:00+01:00", utc(9, 0)},
      {"offset with six digits", "2025-03-10T09:00:00.000000Z", utc(9, 0)},
      {"local, one digit", "2025-03-10T09:00:00.5", std::nullopt},
      {"local, six digits", "2025-03-10T09:00:00.000000", std::nullopt},
      {"blank instead of T", "2025-03-10 09:00:00", std::nullopt},
      {"no seconds", "2025-03-10T09:00", std::nullopt},
      {"date only", "2025-03-10", std::nullopt},
      {"hour 25", "2025-03-10T25:00:00", std::nullopt},
      {"31 February", "2025-02-31T09:00:00", std::nullopt},
      {"trailing junk", "2025-03-10T09:00:00x", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    auto parsed = parseWidgetDateTime(row.text);
    // Both sides are optional microseconds, so a wrong refusal and a wrong instant fail in the
    // same comparison.
    EXPECT_EQ(parsed ? std::optional(parsed->microsecondsSinceEpoch()) : std::nullopt, row.micros);
  }
}

TEST(WidgetTime, DayStart) {
  ZonePin zone("America/Sao_Paulo");
  EXPECT_EQ(snapshotDayStart(std::string("2025-03-10")), DateTime::local(2025, 3, 10));
  EXPECT_EQ(snapshotDayStart(std::nullopt), std::nullopt);
  EXPECT_EQ(snapshotDayStart(std::string("")), std::nullopt);
  // Ten characters long, so it passes the length test and falls at the four year digits.
  EXPECT_EQ(snapshotDayStart(std::string("10/03/2025")), std::nullopt);
  // Nine characters, because the month lacks its leading zero.
  EXPECT_EQ(snapshotDayStart(std::string("2025-3-10")), std::nullopt);
  // The shape is right; it falls at the range test, as February 2025 has 28 days.
  EXPECT_EQ(snapshotDayStart(std::string("2025-02-30")), std::nullopt);
}

TEST(WidgetTime, ClockTimesUseTheGivenPatternOnly) {
  ZonePin zone("Europe/London");
  const DateTime t = DateTime::local(2025, 3, 10, 14, 5);
  EXPECT_EQ(formatClockTime(t, "h.mm a"), "2.05 PM");
  EXPECT_EQ(formatClockTime(t, "HH:mm"), "14:05");
  // No pattern is remembered: an empty one is the default again.
  EXPECT_EQ(formatClockTime(t, ""), "2.05 PM");
  EXPECT_EQ(formatDate(t, "EEE d MMM"), "Mon 10 Mar");
}

TEST(WidgetTime, CountdownHasNoHoursField) {
  const DateTime start = DateTime::utc(2025, 3, 10, 9);
  const DateTime end = start.add(std::chrono::minutes(75));
  EXPECT_EQ(countdownText(start, end, start), "75:00");
  EXPECT_EQ(countdownText(start, end, start.subtract(std::chrono::minutes(5))), "75:00");
  EXPECT_EQ(countdownText(start, end, start.add(std::chrono::seconds(30)) .add(std::chrono::microseconds(1))), "74:30");
  EXPECT_EQ(countdownText(start, end, end.add(std::chrono::seconds(3))), "0:00");
  EXPECT_DOUBLE_EQ(elapsedFraction(start, end, start.add(std::chrono::minutes(15))), 0.2);
  // A reversed interval has a negative total, so the result is 1 and not a ratio.
  EXPECT_DOUBLE_EQ(elapsedFraction(end, start, start), 1);
  // 2399 seconds are 39 minutes and 59 seconds; the started minute is cut off.
  EXPECT_EQ(wholeMinutesBetween(start, start.add(std::chrono::seconds(2399))), 39);
  EXPECT_EQ(wholeMinutesBetween(end, start), 0);
}

}  // namespace
}  // namespace widget_time_test
}  // namespace plannora::widgets
