// The export's periods: the weeks of a month for every first day of the month against every
// first day of the week, the labels as the user reads them, the years offered around today, and
// the query sent for a month or a week.
#include "lib/features/export_pdf/export_pdf_periods.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace export_pdf_periods_test {
namespace {

// Takes the model from the app's own list, label included; a day that is not listed comes back as
// the unset day.
DayOfWeekModel day(DayOfWeekEnum value) {
  for (const DayOfWeekModel& d : firstDayOfWeekList())
    if (d.value == value) return d;
  return noneDayOfWeek();
}

std::vector<std::string> labels(const std::vector<WeekRangeModel>& weeks) {
  std::vector<std::string> out;
  for (const WeekRangeModel& w : weeks) out.push_back(w.label);
  return out;
}

TEST(GenerateWeekRangesForMonth, MarchTwentyTwentyFiveFromMonday) {
  // 1 March 2025 is a Saturday, so the first Monday week starts five days earlier, on 24 February.
  // The 31st is a Monday and opens a sixth week that lies almost wholly in April.
  const auto weeks = generateWeekRangesForMonth(day(DayOfWeekEnum::mon), "March", "2025");
  EXPECT_EQ(labels(weeks), (std::vector<std::string>{"Feb 24 - Mar 2", "Mar 3 - Mar 9", "Mar 10 - Mar 16",
                                                     "Mar 17 - Mar 23", "Mar 24 - Mar 30", "Mar 31 - Apr 6"}));
  // Stops the test here if the count is wrong, since front() and back() need a list that is not
  // empty.
  ASSERT_EQ(weeks.size(), 6u);
  EXPECT_EQ(weeks.front().startDate, DateTime::local(2025, 2, 24));
  EXPECT_EQ(weeks.front().endDate, DateTime::local(2025, 3, 2));
  EXPECT_EQ(weeks.back().endDate, DateTime::local(2025, 4, 6));
}

// 2024 begins its months on every weekday: Jan Mon, Feb Thu, Mar Fri, Apr Mon, May Wed, Jun
// Sat, Sep Sun, Oct Tue. For each pair (first of the month, first day of the week) the first
// week starts on the latest start day on or before the 1st, and the weeks run on until one
// starts after the month's last day.
TEST(GenerateWeekRangesForMonth, EveryFirstOfTheMonthAgainstEveryStartDay) {
  struct Month {
    const char* name;
    int number;
  };
  // One month for each weekday its 1st can fall on, ordered from Monday (January) to Sunday
  // (September). Swapping a month for another must keep the seven weekdays covered.
  const Month months[] = {{"January", 1}, {"October", 10}, {"May", 5},      {"February", 2},
                          {"March", 3},   {"June", 6},     {"September", 9}};
  for (const Month& m : months) {
    const DateTime first = DateTime::local(2024, m.number, 1);
    const DateTime last = DateTime::local(2024, m.number, DateTime::daysInMonth(2024, m.number));
    for (const DayOfWeekModel& start : firstDayOfWeekList()) {
      SCOPED_TRACE(std::string(m.name) + " from " + start.label);
      const auto weeks = generateWeekRangesForMonth(start, m.name, "2024");
      ASSERT_FALSE(weeks.empty());
      // The list's enum counts Monday as 0 while DateTime::weekday() counts it as 1.
      const int startNumber = static_cast<int>(start.value) + 1;
      EXPECT_EQ(weeks.front().startDate.weekday(), startNumber);
      // These two bounds leave one possible date: the week starts on or before the 1st, and a
      // start seven days later would already be past it. A step back of a full week too many fails
      // the second one.
      EXPECT_LE(weeks.front().startDate, first);
      EXPECT_GT(weeks.front().startDate.addDays(7), first);
      // The week starts on the 1st itself exactly when the month begins on the start day; in every
      // other case it reaches into the month before.
      EXPECT_EQ(weeks.front().startDate == first, first.weekday() == startNumber);
      for (std::size_t i = 0; i < weeks.size(); ++i) {
        // Measured from the first week and not from the previous one, so a small error in the step
        // would add up and show.
        EXPECT_EQ(weeks[i].startDate, weeks.front().startDate.addDays(static_cast<int>(7 * i)));
        EXPECT_EQ(weeks[i].endDate, weeks[i].startDate.addDays(6));
      }
      // Together these say that the last week holds the month's last day: it starts no later and
      // ends no earlier. Stopping a week early breaks the second check, running on a week too long
      // breaks the first.
      EXPECT_LE(weeks.back().startDate, last);
      EXPECT_GE(weeks.back().endDate, last);
    }
  }
}

TEST(GenerateWeekRangesForMonth, EdgesOfTheRule) {
  struct Row {
    const char* note;
    DayOfWeekModel start;
    const char* month;
    const char* year;
    std::vector<std::string> labels;
  };
  // February 2025 runs from a Saturday to a Friday. From Saturday it therefore splits into exactly
  // four weeks, while from Friday the 28th opens a fifth one that runs to 6 March.
  const Row rows[] = {
      {"a month that starts on the start day begins on the 1st", day(DayOfWeekEnum::sat), "February", "2025",
       {"Feb 1 - Feb 7", "Feb 8 - Feb 14", "Feb 15 - Feb 21", "Feb 22 - Feb 28"}},
      {"a week starting on the last day is listed", day(DayOfWeekEnum::fri), "February", "2025",
       {"Jan 31 - Feb 6", "Feb 7 - Feb 13", "Feb 14 - Feb 20", "Feb 21 - Feb 27", "Feb 28 - Mar 6"}},
      {"an unset start day counts as Monday", noneDayOfWeek(), "February", "2021",
       {"Feb 1 - Feb 7", "Feb 8 - Feb 14", "Feb 15 - Feb 21", "Feb 22 - Feb 28"}},
      {"across the turn of the year", day(DayOfWeekEnum::sun), "December", "2025",
       {"Nov 30 - Dec 6", "Dec 7 - Dec 13", "Dec 14 - Dec 20", "Dec 21 - Dec 27", "Dec 28 - Jan 3"}},
      {"an unknown month gives no weeks", day(DayOfWeekEnum::mon), "Smarch", "2025", {}},
      {"an unreadable year gives no weeks", day(DayOfWeekEnum::mon), "March", "20x5", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(labels(generateWeekRangesForMonth(row.start, row.month, row.year)), row.labels);
  }
}

TEST(GenerateWeekRangesForMonth, WeeksAreCalendarDaysAcrossTheClockChange) {
  // Holds the zone for this test only. The night to 30 March is an hour short, so adding 7 x 24
  // hours to midnight of the 24th would give 01:00 on the 31st; a calendar step gives midnight,
  // which the start of the sixth week checks.
  ZonePin zone("Europe/Berlin");  // clocks go forward on 30 March 2025
  const auto weeks = generateWeekRangesForMonth(day(DayOfWeekEnum::mon), "March", "2025");
  ASSERT_EQ(weeks.size(), 6u);
  EXPECT_EQ(weeks[4].endDate.hour(), 0);
  EXPECT_EQ(weeks[5].startDate, DateTime::local(2025, 3, 31));
  EXPECT_EQ(weeks[5].label, "Mar 31 - Apr 6");
}

TEST(ExportYearChoices, TwoYearsBackToFiveAhead) {
  const auto years = exportYearChoices(2026);
  // 2024 to 2031 with both ends included makes eight entries.
  ASSERT_EQ(years.size(), 8u);
  EXPECT_EQ(years.front(), (ExportYearModel{"2024", 2024}));
  EXPECT_EQ(years.back(), (ExportYearModel{"2031", 2031}));
}

TEST(ExportQuery, MonthOrWeekWithTheKindAndTheStartDay) {
  // The rows below pick from these lists by position: march[0] is 24 February to 2 March and
  // march[2] is 10 to 16 March. The last Sunday week of December runs from the 28th to 3 January.
  const auto march = generateWeekRangesForMonth(day(DayOfWeekEnum::mon), "March", "2025");
  const auto sundayWeeks = generateWeekRangesForMonth(day(DayOfWeekEnum::sun), "December", "2025");
  struct Row {
    const char* note;
    ExportPDFScreenTimeFilter kind;
    std::optional<WeekRangeModel> week;
    const char* month;
    const char* year;
    DayOfWeekModel start;
    ExportPDFParams query;
  };
  // The start day is expected in the monthly rows too, although it does not affect their dates.
  // "WEEKLY" likewise stays the type when no week is chosen and the dates cover all of April.
  const Row rows[] = {
      {"a month of a leap year", ExportPDFScreenTimeFilter::monthly, std::nullopt, "February", "2028",
       day(DayOfWeekEnum::mon), {"2028-02-01 00:00:00.000", "2028-02-29 23:59:59.000", "MONTHLY", "Mon"}},
      {"monthly ignores the chosen week", ExportPDFScreenTimeFilter::monthly, march[2], "March", "2025",
       day(DayOfWeekEnum::wed), {"2025-03-01 00:00:00.000", "2025-03-31 23:59:59.000", "MONTHLY", "Wed"}},
      {"a week reaching into the previous month", ExportPDFScreenTimeFilter::weekly, march[0], "March", "2025",
       day(DayOfWeekEnum::mon), {"2025-02-24 00:00:00.000", "2025-03-02 23:59:59.000", "WEEKLY", "Mon"}},
      {"a week across the new year", ExportPDFScreenTimeFilter::weekly, sundayWeeks.back(), "December", "2025",
       day(DayOfWeekEnum::sun), {"2025-12-28 00:00:00.000", "2026-01-03 23:59:59.000", "WEEKLY", "Sun"}},
      {"weekly without a week sends the month", ExportPDFScreenTimeFilter::weekly, std::nullopt, "April", "2025",
       day(DayOfWeekEnum::sat), {"2025-04-01 00:00:00.000", "2025-04-30 23:59:59.000", "WEEKLY", "Sat"}},
      {"an unset start day is Monday", ExportPDFScreenTimeFilter::monthly, std::nullopt, "June", "2025",
       noneDayOfWeek(), {"2025-06-01 00:00:00.000", "2025-06-30 23:59:59.000", "MONTHLY", "Mon"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(exportQuery(row.kind, row.week, row.month, row.year, row.start), row.query);
  }
  // The rows compare the parameters as a struct; this one pins the key names that go over the
  // wire.
  const ExportPDFParams q = exportQuery(ExportPDFScreenTimeFilter::monthly, std::nullopt, "May", "2025", day(DayOfWeekEnum::fri));
  EXPECT_EQ(q.toJson(), (boost::json::object{{"start_date", "2025-05-01 00:00:00.000"},
                                            {"end_date", "2025-05-31 23:59:59.000"},
                                            {"type", "MONTHLY"},
                                            {"start_day", "Fri"}}));
}

}  // namespace
}  // namespace export_pdf_periods_test
}  // namespace plannora
