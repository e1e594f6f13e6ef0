// Date arithmetic of the calendar views: weeks, visible dates, periods, snapping, offsets.
#include <gtest/gtest.h>

#include "platform/ui/calendar_dates.h"

namespace plannora::ui::calendar {
namespace calendar_dates_test {
namespace {

// Keeps the tables short; the time defaults to midnight, which is what the view functions return.
DateTime day(int y, int m, int d, int h = 0, int min = 0) { return DateTime::local(y, m, d, h, min); }

// Tries all seven first days plus two invalid ones. The 1st has weekday 6, so with Monday first
// the grid goes back (6 - 1 + 7) % 7 = 5 days to 24 February.
TEST(CalendarDates, MonthGridStartsOnTheFirstDayOfWeek) {
  // March 2025 begins on a Saturday.
  struct Row {
    int firstDayOfWeek;
    DateTime firstCell;
    const char* note;
  };
  const Row rows[] = {
      {1, day(2025, 2, 24), "Monday"},        {2, day(2025, 2, 25), "Tuesday"},
      {3, day(2025, 2, 26), "Wednesday"},     {4, day(2025, 2, 27), "Thursday"},
      {5, day(2025, 2, 28), "Friday"},        {6, day(2025, 3, 1), "Saturday: the 1st opens the grid"},
      {7, day(2025, 2, 23), "Sunday"},        {0, day(2025, 2, 23), "0 is taken as Sunday"},
      {9, day(2025, 2, 23), "out of range is Sunday"},
  };
  for (const Row& r : rows) {
    // Names the table row in a failure message, since all rows share the same assertions.
    SCOPED_TRACE(r.note);
    // The date is mid-month and in the afternoon, so the test also shows that neither the day nor
    // the hour shifts the grid.
    std::vector<DateTime> dates = visibleDates(CalendarView::month, day(2025, 3, 18, 15), r.firstDayOfWeek);
    // Must stop the test on failure, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(dates.size(), 42u);
    EXPECT_EQ(dates.front(), r.firstCell);
    // The last of 42 cells lies 41 days after the first.
    EXPECT_EQ(dates.back(), r.firstCell.addDays(41));
    EXPECT_EQ(dates.front().weekday(), normalizedFirstDay(r.firstDayOfWeek));
  }
}

TEST(CalendarDates, VisibleDatesPerView) {
  struct Row {
    CalendarView view;
    int firstDayOfWeek;
    std::size_t count;
    DateTime first;
    const char* note;
  };
  // Wednesday 12 March 2025, afternoon.
  const DateTime shown = day(2025, 3, 12, 16, 45);
  // The Thursday row covers the wrap: Wednesday (3) against Thursday (4) is (3 - 4 + 7) % 7 = 6
  // days back, to 6 March. The month view has its own test above.
  const Row rows[] = {
      {CalendarView::day, 1, 1, day(2025, 3, 12), "the day itself at midnight"},
      {CalendarView::week, 1, 7, day(2025, 3, 10), "week from Monday"},
      {CalendarView::week, 7, 7, day(2025, 3, 9), "week from Sunday"},
      {CalendarView::week, 3, 7, day(2025, 3, 12), "the date is the week's first day"},
      {CalendarView::week, 4, 7, day(2025, 3, 6), "week from Thursday reaches back"},
      {CalendarView::schedule, 1, 31, day(2025, 3, 1), "schedule: the month's days"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    std::vector<DateTime> dates = visibleDates(r.view, shown, r.firstDayOfWeek);
    ASSERT_EQ(dates.size(), r.count);
    EXPECT_EQ(dates.front(), r.first);
    // Checks for gaps and repeats, which the count and the first date alone would miss.
    for (std::size_t i = 1; i < dates.size(); ++i) EXPECT_EQ(dates[i], dates[i - 1].addDays(1));
  }
}

// Covers both directions, the clamp to a shorter month and steps across a year's end.
TEST(CalendarDates, MovingByPeriods) {
  struct Row {
    CalendarView view;
    DateTime from;
    int periods;
    DateTime to;
    const char* note;
  };
  // The two 31 January rows differ only in the year, so they pin the clamp to the actual length of
  // February: 28 days in 2025, 29 in 2024.
  const Row rows[] = {
      {CalendarView::day, day(2025, 2, 28, 9), 1, day(2025, 3, 1, 9), "day over a month end"},
      {CalendarView::week, day(2025, 3, 12), -1, day(2025, 3, 5), "week back"},
      {CalendarView::month, day(2025, 1, 31), 1, day(2025, 2, 28), "31 January to the end of February"},
      {CalendarView::month, day(2024, 1, 31), 1, day(2024, 2, 29), "leap year"},
      {CalendarView::month, day(2025, 3, 15), -3, day(2024, 12, 15), "back over a year"},
      {CalendarView::schedule, day(2025, 12, 10), 1, day(2026, 1, 10), "schedule moves by months"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    EXPECT_EQ(movePeriod(r.view, r.from, r.periods), r.to);
  }
}

// Pins the rounding on both sides of the half: 9:29 is (569 + 30) / 60 = 9 whole hours, 9:30 is
// (570 + 30) / 60 = 10.
TEST(CalendarDates, SnapsToTheInterval) {
  struct Row {
    DateTime time;
    int minutes;
    DateTime snapped;
    const char* note;
  };
  // 23:50 rounds to 1440 minutes, so the result is built from hour 24 and has to carry into 11
  // March.
  const Row rows[] = {
      {day(2025, 3, 10, 9, 29), 60, day(2025, 3, 10, 9), "rounds down before the half"},
      {day(2025, 3, 10, 9, 30), 60, day(2025, 3, 10, 10), "rounds up from the half"},
      {day(2025, 3, 10, 9, 44), 30, day(2025, 3, 10, 9, 30), "half hours"},
      {day(2025, 3, 10, 9, 7), 15, day(2025, 3, 10, 9, 0), "quarter hours"},
      {day(2025, 3, 10, 23, 50), 60, day(2025, 3, 11, 0), "the last half hour rolls into the next day"},
      {day(2025, 3, 10, 9, 7), 0, day(2025, 3, 10, 9, 7), "no interval leaves the time"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    EXPECT_EQ(snapToInterval(r.time, r.minutes), r.snapped);
  }
}

TEST(CalendarDates, GridOffsetForATimeOfDay) {
  TimeSlotViewSettings hourly{.timeIntervalMinutes = 60, .timeIntervalHeight = 200};
  // A slot of 30 minutes is 40 high, so the twelve hours from 8:00 to 20:00 make a grid 960 high.
  TimeSlotViewSettings late{.startHour = 8, .endHour = 20, .timeIntervalMinutes = 30, .timeIntervalHeight = 40};
  struct Row {
    DateTime time;
    const TimeSlotViewSettings* settings;
    double offset;
    const char* note;
  };
  // 8:30 is 510 minutes at 200 / 60 each, or 1700. In the late grid 9:15 is 75 minutes past the
  // start, or 100, and 22:00 would be 1120 but stops at 960.
  const Row rows[] = {
      {day(2025, 3, 10, 0, 0), &hourly, 0, "midnight"},
      {day(2025, 3, 10, 8, 30), &hourly, 1700, "200 units an hour"},
      {day(2025, 3, 10, 23, 59), &hourly, 23 * 200 + 59 * 200 / 60.0, "the last minute"},
      {day(2025, 3, 10, 9, 15), &late, 100, "a grid from 8:00 in half hours of 40"},
      {day(2025, 3, 10, 6, 0), &late, 0, "before the grid: its top"},
      {day(2025, 3, 10, 22, 0), &late, 960, "after the grid: its bottom"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    // Allows for rounding, as 200 / 60 has no exact double.
    EXPECT_DOUBLE_EQ(gridOffsetFor(r.time, *r.settings), r.offset);
  }
}

// First checks coversDay against known answers, then uses it as the reference for coveredDays.
TEST(CalendarDates, WhichDaysAnAppointmentCovers) {
  // Crosses midnight, so it covers two days though it lasts four hours.
  CalendarAppointment evening{.start = day(2025, 3, 10, 22), .end = day(2025, 3, 11, 2)};
  CalendarAppointment holiday{.start = day(2025, 3, 10), .end = day(2025, 3, 12), .isAllDay = true};
  // Ends exactly at midnight, so 11 March must stay uncovered.
  CalendarAppointment untilMidnight{.start = day(2025, 3, 10, 23), .end = day(2025, 3, 11)};
  EXPECT_TRUE(coversDay(evening, day(2025, 3, 10)));
  EXPECT_TRUE(coversDay(evening, day(2025, 3, 11)));
  EXPECT_FALSE(coversDay(evening, day(2025, 3, 12)));
  EXPECT_TRUE(coversDay(holiday, day(2025, 3, 12)));
  EXPECT_FALSE(coversDay(holiday, day(2025, 3, 13)));
  EXPECT_FALSE(coversDay(untilMidnight, day(2025, 3, 11)));

  // The day indices agree with the day-by-day answer, also at the ends of the range.
  CalendarAppointment before{.start = day(2025, 3, 1, 9), .end = day(2025, 3, 1, 10)};
  // Starts before every tested range and ends after it, so both ends get clipped; the appointment
  // on 1 March tests the empty result instead.
  CalendarAppointment across{.start = day(2025, 3, 5, 9), .end = day(2025, 3, 20, 10)};
  for (const CalendarAppointment* a : {&evening, &holiday, &untilMidnight, &before, &across}) {
    // From 9 March, a count of 1 stops before the appointments of the 10th, 3 cuts the holiday
    // short on the 11th, and 7 holds it whole.
    for (int count : {1, 3, 7}) {
      DateTime first = day(2025, 3, 9);
      auto span = coveredDays(*a, first, count);
      for (int i = 0; i < count; ++i) {
        // An empty optional means no day is covered, and the check guards the reads of the pair.
        bool inSpan = span && i >= span->first && i <= span->second;
        EXPECT_EQ(inSpan, coversDay(*a, first.addDays(i))) << a->start.toIso8601String() << " day " << i;
      }
    }
  }
}

}  // namespace
}  // namespace calendar_dates_test
}  // namespace plannora::ui::calendar
