/*
 * Checks the user-chosen date and time patterns, the fixed patterns and the calendar helpers
 * against known dates, with the zone set to Europe/London. The fixture tests install a preference
 * source through prefer(), format a value and compare the text. That source is static state shared
 * by the whole process, so the fixture puts the defaults back when it ends. The plain tests after
 * it, such as the one for relative day texts, expect those defaults.
 */
#include "lib/model/rules/date_formatter_util.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/rules/date_time_extensions.h"

namespace plannora {
namespace date_formatter_util_test {
namespace {

class DateFormatterUtilTest : public ::testing::Test {
 protected:
  // The source outlives the fixture object, so without this reset a pattern chosen in one test
  // would still apply in the next.
  ~DateFormatterUtilTest() override { DateFormatterUtil::setUserPreferenceSource({}, {}); }
  void prefer(DateFormatEnum date, TimeFormatEnum time) {
    // The lambdas capture by value because they are called after prefer() has returned.
    DateFormatterUtil::setUserPreferenceSource([date] { return date; }, [time] { return time; });
  }
  ZonePin zone_{"Europe/London"};
};

TEST_F(DateFormatterUtilTest, BothUserPatterns) {
  const auto t = DateTime::local(2026, 3, 3, 14, 5);
  struct Case {
    DateFormatEnum date;
    TimeFormatEnum time;
    const char* dateText;
    const char* timeText;
  } cases[] = {
      {DateFormatEnum::mmmDy, TimeFormatEnum::jm, "Mar 3, 2026", "2.05 PM"},
      {DateFormatEnum::dMMMy, TimeFormatEnum::hm, "3 Mar, 2026", "14.05"},
      {DateFormatEnum::yMMMd, TimeFormatEnum::jm, "2026, Mar 3", "2.05 PM"},
      {DateFormatEnum::none, TimeFormatEnum::none, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dateText);
    prefer(c.date, c.time);
    EXPECT_EQ(DateFormatterUtil::userPreferDateFormat(t), c.dateText);
    EXPECT_EQ(DateFormatterUtil::userPreferTimeFormat(t), c.timeText);
  }
  // The last case left both patterns at none, so each end formats to empty text and only the
  // joiner remains.
  EXPECT_EQ(DateFormatterUtil::userPreferHmFromAndTo(t, t), " - ");
  EXPECT_EQ(DateFormatterUtil::userPreferDateFormat(std::nullopt), "");
}

TEST_F(DateFormatterUtilTest, FixedPatterns) {
  const auto t = DateTime::local(2026, 3, 3, 15, 5);
  EXPECT_EQ(DateFormatterUtil::dateFormatCompactDueTime(t), "3:05pm");
  EXPECT_EQ(DateFormatterUtil::timeFormatAMPM(t), "3:05 PM");
  EXPECT_EQ(DateFormatterUtil::dateFormatDDddMM(t), "Tue, 03 Mar");
  EXPECT_EQ(DateFormatterUtil::dateFormatEEEdMMMM(t), "Tue, 3 March");
  EXPECT_EQ(DateFormatterUtil::dateFormatMMDDyyyy(t), "Mar 03, 2026");
  EXPECT_EQ(DateFormatterUtil::dateFormatMMMMyyyyFromAndTo(t, std::nullopt), "");
  // Adding three months to 3 March gives 3 June, so both ends show a month and year.
  EXPECT_EQ(DateFormatterUtil::dateFormatMMMMyyyyFromAndTo(t, t.addMonths(3)), "March 2026 - June 2026");
}

TEST(DateTimeExtensions, WeekMonthAndComparisons) {
  ZonePin zone("Europe/London");
  const auto wednesday = DateTime::local(2026, 3, 4, 10, 30);
  // 4 March 2026 is a Wednesday, two days after Monday the 2nd; the 10:30 time of day is kept.
  EXPECT_EQ(firstDayOfWeek(wednesday, DayOfWeekEnum::mon), DateTime::local(2026, 3, 2, 10, 30));
  // A value already on the start day is its own first day, not the one a week earlier.
  EXPECT_EQ(firstDayOfWeek(DateTime::local(2026, 3, 2), DayOfWeekEnum::mon), DateTime::local(2026, 3, 2));
  // With a Sunday start the week runs from 1 to 7 March, so the last day is a Saturday.
  EXPECT_EQ(lastDayOfWeek(wednesday, DayOfWeekEnum::sun), DateTime::local(2026, 3, 7, 10, 30));
  // A week that crosses the clock change keeps its time of day.
  EXPECT_EQ(lastDayOfWeek(DateTime::local(2026, 3, 23, 9), DayOfWeekEnum::mon), DateTime::local(2026, 3, 29, 9));
  EXPECT_EQ(lastDayOfMonth(DateTime::local(2028, 2, 10)), DateTime::local(2028, 2, 29));
  EXPECT_EQ(lastDayOfMonth(DateTime::local(2026, 12, 5)), DateTime::local(2026, 12, 31));
  EXPECT_EQ(firstDayOfMonth(DateTime::local(2026, 12, 5, 7)), DateTime::local(2026, 12, 1));
  // The values are 59 seconds apart but share a minute, which is enough to be equal.
  EXPECT_TRUE(compareWithTime(DateTime::local(2026, 1, 1, 10, 15), DateTime::local(2026, 1, 1, 10, 15, 59)));
  EXPECT_FALSE(compareWithTime(DateTime::local(2026, 1, 1, 10, 15), DateTime::local(2026, 1, 1, 10, 16)));
  EXPECT_EQ(getDayFullNameForDate(wednesday), "Wed");
  EXPECT_FALSE(tryParse(""));
  EXPECT_FALSE(tryParse("31/12/2025"));
}

TEST(DateTimeExtensions, HumanReadableAcrossTheClockChange) {
  // Saturday 28 March 2026, 23:30; the clocks go forward in London early on the 29th.
  FixedNow now("Europe/London", 2026, 3, 28, 23, 30);
  // The times sit close to midnight so that counting elapsed hours would give wrong answers. 4
  // April 00:15 is under six full days after now, yet seven calendar days on; 5 April is eight, so
  // it falls through to the default patterns.
  struct Case {
    DateTime value;
    const char* text;
  } cases[] = {
      {DateTime::local(2026, 3, 28, 1), "Today"},
      {DateTime::local(2026, 3, 29, 23, 45), "Tomorrow"},
      {DateTime::local(2026, 3, 27, 0, 10), "Yesterday"},
      {DateTime::local(2026, 3, 25, 12), "3 days ago"},
      {DateTime::local(2026, 4, 4, 0, 15), "In 7 days"},
      {DateTime::local(2026, 4, 5, 9), "Apr 5, 2026 9.00 AM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(toHumanReadableString(c.value), c.text);
  }
  // The present moment itself counts as due; one second later does not.
  EXPECT_TRUE(isDue(DateTime::now()));
  EXPECT_FALSE(isDue(DateTime::now().add(std::chrono::seconds(1))));
}

}  // namespace
}  // namespace date_formatter_util_test
}  // namespace plannora
