// The calendar's entry rules: fetch windows per view and first day of the week, classes hidden
// on holidays, display adjustments and class lengths.
#include "lib/features/calendar/calendar_entry_rules.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/model/core/fixed_now_testing.h"

namespace plannora {
namespace calendar_entry_rules_test {
namespace {

using namespace testing;

// One case of the window table. The expected ends are texts in the form calendarQueryText writes,
// so a row checks the date arithmetic and the format together.
struct WindowRow {
  const char* note;
  DateTime date;
  CalendarPageEnum view;
  DayOfWeekEnum firstDay;
  const char* start;
  const char* end;
};

// Runs the window rule over each view, with dates chosen so that days, months and years carry
// over, and with different first days of the week.
TEST(CalendarFetchWindow, PerViewAndFirstDayOfWeek) {
  // The expected texts are local times without a zone, so the test fixes the zone it runs in.
  FixedNow now{"Europe/Berlin", 2025, 3, 10, 9, 0};
  using V = CalendarPageEnum;
  using D = DayOfWeekEnum;
  // The week rows follow from the latest first day on or before the date. Friday 14 March 2025
  // with a Saturday start belongs to the week of 8 to 14 March, and seven days on either side give
  // 1 to 21 March. Wednesday 12 March with a Sunday start belongs to 9 to 15 March, which gives 2
  // to 22 March.
  const WindowRow rows[] = {
      {"day view: the day before to the day after", DateTime::local(2025, 3, 10, 15, 20), V::days, D::none,
       "2025-03-09T00:00:00.000", "2025-03-11T23:59:59.000"},
      {"day view across a month end", DateTime::local(2025, 3, 1), V::days, D::mon, "2025-02-28T00:00:00.000",
       "2025-03-02T23:59:59.000"},
      {"day view across a year end", DateTime::local(2025, 12, 31), V::days, D::mon, "2025-12-30T00:00:00.000",
       "2026-01-01T23:59:59.000"},
      // Monday 10 March 2025.
      {"week, unset first day starts on Monday", DateTime::local(2025, 3, 12), V::week, D::none,
       "2025-03-03T00:00:00.000", "2025-03-23T23:59:59.000"},
      {"week starting Monday, on the Monday itself", DateTime::local(2025, 3, 10), V::week, D::mon,
       "2025-03-03T00:00:00.000", "2025-03-23T23:59:59.000"},
      {"week starting Sunday", DateTime::local(2025, 3, 12), V::week, D::sun, "2025-03-02T00:00:00.000",
       "2025-03-22T23:59:59.000"},
      {"week starting Sunday, on a Sunday", DateTime::local(2025, 3, 16), V::week, D::sun, "2025-03-09T00:00:00.000",
       "2025-03-29T23:59:59.000"},
      {"week starting Saturday, on a Friday", DateTime::local(2025, 3, 14), V::week, D::sat, "2025-03-01T00:00:00.000",
       "2025-03-21T23:59:59.000"},
      {"month: previous month's first day to the month's last day one month on", DateTime::local(2025, 1, 20),
       V::month, D::none, "2024-12-01T00:00:00.000", "2025-03-03T23:59:59.000"},
      {"month in a leap year", DateTime::local(2024, 1, 5), V::month, D::none, "2023-12-01T00:00:00.000",
       "2024-03-02T23:59:59.000"},
      {"month of April ends on 30 May", DateTime::local(2025, 4, 30), V::month, D::sun, "2025-03-01T00:00:00.000",
       "2025-05-30T23:59:59.000"},
      {"month: 31 March moves to 1 May; the first day of the week does not matter", DateTime::local(2025, 3, 10),
       V::month, D::wed, "2025-02-01T00:00:00.000", "2025-05-01T23:59:59.000"},
  };
  // The note goes into the trace, so a failing row can be told apart from the others.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    auto [start, end] = calendarFetchWindow(row.date, row.view, row.firstDay);
    EXPECT_EQ(calendarQueryText(start), row.start);
    EXPECT_EQ(calendarQueryText(end), row.end);
  }
}

// 30 March 2025 has only 23 hours in Berlin. Going back 24 hours from midnight on 31 March would
// land at 23:00 on 29 March, so this holds only while the window steps by calendar days.
TEST(CalendarFetchWindow, DaylightSavingDaysAreWholeCalendarDays) {
  FixedNow now{"Europe/Berlin", 2025, 3, 30, 9, 0};
  // Clocks go forward on 30 March 2025 in Berlin.
  auto [start, end] = calendarFetchWindow(DateTime::local(2025, 3, 31), CalendarPageEnum::days, DayOfWeekEnum::mon);
  EXPECT_EQ(calendarQueryText(start), "2025-03-30T00:00:00.000");
  EXPECT_EQ(calendarQueryText(end), "2025-04-01T23:59:59.000");
}

// Passes the times on as raw strings, which lets a test give a holiday a date without a time or an
// end that does not parse.
ScheduleItem holiday(std::string id, std::string start, std::string end) {
  return session(ScheduleItemType::holiday, {.id = std::move(id), .subject = "Winter break", .start = std::move(start),
                                             .end = std::move(end)});
}

// Reduces a list to its ids in order, so one comparison shows both which entries were removed and
// that the rest kept their places.
std::vector<std::string> ids(const std::vector<ScheduleItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.id);
  return out;
}

// The holiday stands after two of the classes on purpose: c24 comes before it in the list and must
// still be hidden.
TEST(HideClassesOnHolidays, ClassesOnHolidayDaysGoOthersStay) {
  FixedNow now{"Europe/Berlin", 2025, 12, 1};
  std::vector<ScheduleItem> items = {
      classAt({.id = "c23", .start = "2025-12-23T09:00:00", .end = "2025-12-23T10:00:00"}),
      classAt({.id = "c24", .start = "2025-12-24T09:00:00", .end = "2025-12-24T10:00:00"}),
      holiday("h", "2025-12-24T00:00:00", "2025-12-26T23:59:59"),
      classAt({.id = "c25", .start = "2025-12-25T09:00:00", .end = "2025-12-25T10:00:00"}),
      examAt({.id = "e25", .start = "2025-12-25T09:00:00", .end = "2025-12-25T10:00:00"}),
      classAt({.id = "c26", .start = "2025-12-26T23:00:00", .end = "2025-12-26T23:50:00"}),
      classAt({.id = "c27", .start = "2025-12-27T09:00:00", .end = "2025-12-27T10:00:00"}),
      classAt({.id = "bad", .start = "not a date", .end = "2025-12-25T10:00:00"}),
  };
  // c24, c25 and c26 go, the last of them although it starts at 23:00 on the holiday's final day.
  // The exam on the 25th stays because only classes are hidden, and "bad" stays because its start
  // gives no day to compare.
  EXPECT_EQ(ids(hideClassesOnHolidays(items)), (std::vector<std::string>{"c23", "h", "e25", "c27", "bad"}));
}

// Covers both ways to end up with no holiday range: a holiday whose end does not parse, and a list
// without a holiday.
TEST(HideClassesOnHolidays, UnreadableHolidaysAndNoHolidaysChangeNothing) {
  FixedNow now{"Europe/Berlin", 2025, 12, 1};
  std::vector<ScheduleItem> items = {
      classAt({.id = "c25", .start = "2025-12-25T09:00:00", .end = "2025-12-25T10:00:00"}),
      holiday("h", "2025-12-24T00:00:00", "soon"),
  };
  // The end "soon" makes the whole holiday unusable, so c25 stays although the readable start lies
  // before it.
  EXPECT_EQ(ids(hideClassesOnHolidays(items)), (std::vector<std::string>{"c25", "h"}));
  // Takes the holiday off the end of the list, leaving the class alone.
  items.pop_back();
  EXPECT_EQ(ids(hideClassesOnHolidays(items)), (std::vector<std::string>{"c25"}));
}

// Midnight UTC on 24 December is 19:00 on the 23rd in New York. If the holiday were turned into
// local time its range would begin on the 23rd and hide c23 as well; read by its UTC fields it
// covers the 24th alone, and only c24 goes.
TEST(HideClassesOnHolidays, AZonedHolidayCountsItsUtcDays) {
  FixedNow now{"America/New_York", 2025, 12, 1};
  std::vector<ScheduleItem> items = {
      holiday("h", "2025-12-24T00:00:00Z", "2025-12-24T23:59:59Z"),
      classAt({.id = "c24", .start = "2025-12-24T09:00:00", .end = "2025-12-24T10:00:00"}),
      classAt({.id = "c23", .start = "2025-12-23T20:00:00", .end = "2025-12-23T21:00:00"}),
  };
  EXPECT_EQ(ids(hideClassesOnHolidays(items)), (std::vector<std::string>{"h", "c23"}));
}

// One case of the display table: an entry and the exact strings its start and end should have
// after the adjustment.
struct AdjustRow {
  const char* note;
  ScheduleItem item;
  const char* start;
  const char* end;
};

// Appends the slot, and classLength reads only the first one, so the item passed in must not have
// a slot yet if this one is to count.
ScheduleItem withSlot(ScheduleItem item, DateTime from, DateTime to) {
  item.rotationalDates.push_back({.type = "", .days = {}, .startTime = from, .endTime = to});
  return item;
}

// The series gets times but no rotation slots, which makes classLength fall through to its last
// source, the series' own start and end.
ScheduleItem withSeries(ScheduleItem item, std::string start, std::string end) {
  auto series = std::make_shared<ScheduleItem>();
  series->startTime = std::move(start);
  series->endTime = std::move(end);
  item.userSchedule = series;
  return item;
}

// Walks through the branches of adjustForDisplay that return an entry: unchanged times, late
// starts, zero length and reversed order.
TEST(AdjustForDisplay, TimesAsDrawn) {
  FixedNow now{"Europe/Berlin", 2025, 3, 10};
  const auto cls = [](const char* s, const char* e) { return classAt({.id = "c", .start = s, .end = e}); };
  // The exam's duration is left as the helper sets it and is expected to count as none, which
  // leads to the 60 minutes; the copy below differs only in its 45.
  ScheduleItem exam0 = examAt({.id = "e", .start = "2025-03-10T09:00:00", .end = "2025-03-10T09:00:00"});
  ScheduleItem exam45 = exam0;
  exam45.metaData.duration = 45;
  // 23:29 and 23:30 sit on either side of the late limit: the first keeps its end on the next day,
  // the second is moved to 23:00 to 23:30. The slots and series lie on other dates than the
  // classes, which shows that only their length is used: a slot from 09:00 to 10:30 in January
  // turns a zero-length class at 09:00 in March into one ending at 10:30.
  const AdjustRow rows[] = {
      {"ordinary entries keep their times", cls("2025-03-10T09:00:00", "2025-03-10T10:00:00"),
       "2025-03-10T09:00:00.000", "2025-03-10T10:00:00.000"},
      {"a start at 23:45 is drawn the half hour before it",
       taskDue({.id = "t", .due = "2025-03-10T23:45:00"}).copyWith({.endTime = "2025-03-11T00:30:00"}),
       "2025-03-10T23:15:00.000", "2025-03-10T23:45:00.000"},
      {"23:30 is late too", cls("2025-03-10T23:30:00", "2025-03-11T00:30:00"), "2025-03-10T23:00:00.000",
       "2025-03-10T23:30:00.000"},
      {"23:29 is not", cls("2025-03-10T23:29:00", "2025-03-11T00:30:00"), "2025-03-10T23:29:00.000",
       "2025-03-11T00:30:00.000"},
      {"zero-length exam without a duration: 60 minutes", exam0, "2025-03-10T09:00:00.000",
       "2025-03-10T10:00:00.000"},
      {"zero-length exam with its duration", exam45, "2025-03-10T09:00:00.000", "2025-03-10T09:45:00.000"},
      {"zero-length task: 15 minutes", taskDue({.id = "t", .due = "2025-03-10T18:00:00"}),
       "2025-03-10T18:00:00.000", "2025-03-10T18:15:00.000"},
      {"zero-length class with a first rotation slot of 90 minutes",
       withSlot(cls("2025-03-10T09:00:00", "2025-03-10T09:00:00"), DateTime::local(2025, 1, 1, 9),
                DateTime::local(2025, 1, 1, 10, 30)),
       "2025-03-10T09:00:00.000", "2025-03-10T10:30:00.000"},
      {"zero-length class with its series' times",
       withSeries(cls("2025-03-10T09:00:00", "2025-03-10T09:00:00"), "2025-01-06T08:00:00", "2025-01-06T08:50:00"),
       "2025-03-10T09:00:00.000", "2025-03-10T09:50:00.000"},
      {"zero-length class without a length: 15 minutes", cls("2025-03-10T09:00:00", "2025-03-10T09:00:00"),
       "2025-03-10T09:00:00.000", "2025-03-10T09:15:00.000"},
      {"class ending before it starts takes its length",
       withSlot(cls("2025-03-10T09:00:00", "2025-03-10T08:00:00"), DateTime::local(2025, 1, 1, 9),
                DateTime::local(2025, 1, 1, 9, 40)),
       "2025-03-10T09:00:00.000", "2025-03-10T09:40:00.000"},
      {"other entries ending before they start: 15 minutes",
       activityAt({.id = "x", .start = "2025-03-10T17:00:00", .end = "2025-03-10T16:00:00"}),
       "2025-03-10T17:00:00.000", "2025-03-10T17:15:00.000"},
      {"UTC values keep their zone and test the UTC hour",
       cls("2025-03-10T23:40:00Z", "2025-03-11T00:40:00Z"), "2025-03-10T23:10:00.000Z", "2025-03-10T23:40:00.000Z"},
      {"holidays are left untouched", holiday("h", "2025-03-10", "2025-03-10"), "2025-03-10", "2025-03-10"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    auto adjusted = adjustForDisplay(row.item);
    // Stops the test here when there is no entry, since the next lines dereference it.
    ASSERT_TRUE(adjusted);
    // Comparing strings also pins the form: milliseconds are added, a UTC value keeps its Z, and
    // the holiday's "2025-03-10" is not rewritten.
    EXPECT_EQ(adjusted->startTime, row.start);
    EXPECT_EQ(adjusted->endTime, row.end);
  }
}

// One unreadable time is enough, whichever end it is; an empty string counts as unreadable too.
TEST(AdjustForDisplay, AnEntryWhoseTimesDoNotReadIsNotDrawn) {
  FixedNow now{"Europe/Berlin", 2025, 3, 10};
  EXPECT_FALSE(adjustForDisplay(classAt({.id = "c", .start = "soon", .end = "2025-03-10T10:00:00"})));
  EXPECT_FALSE(adjustForDisplay(examAt({.id = "e", .start = "2025-03-10T10:00:00", .end = ""})));
}

// Goes down the sources of a class length in their order and checks that an unusable one is passed
// over instead of ending the search.
TEST(ClassLength, FirstUsableSourceWins) {
  FixedNow now{"Europe/Berlin", 2025, 3, 10};
  ScheduleItem plain = classAt({.id = "c", .start = "2025-03-10T09:00:00", .end = "2025-03-10T09:00:00"});
  // No slot and no series, so there is nothing to take a length from; the class's own equal times
  // are not a source.
  EXPECT_FALSE(classLength(plain));
  // A reversed own slot falls through to the series.
  ScheduleItem reversed =
      withSlot(plain, DateTime::local(2025, 1, 1, 10), DateTime::local(2025, 1, 1, 9));
  // The series has a slot of 45 minutes and no times of its own, so the result can come only from
  // that slot.
  auto series = std::make_shared<ScheduleItem>(
      withSlot(ScheduleItem{}, DateTime::local(2025, 1, 1, 8), DateTime::local(2025, 1, 1, 8, 45)));
  reversed.userSchedule = series;
  ASSERT_TRUE(classLength(reversed));
  EXPECT_EQ(*classLength(reversed), std::chrono::minutes(45));
  // Equal series times give a length of zero, which counts as none; an empty series start, tested
  // next, gives none as well.
  EXPECT_FALSE(classLength(withSeries(plain, "2025-01-06T08:00:00", "2025-01-06T08:00:00")));
  EXPECT_FALSE(classLength(withSeries(plain, "", "2025-01-06T08:00:00")));
}

// One readable and one broken event go in, so the test covers the conversion of the fields and the
// skipping together.
TEST(ICalEventsAsEntries, ReadableEventsBecomeIcsEntries) {
  FixedNow now{"Europe/Berlin", 2025, 3, 10};
  auto entries = iCalEventsAsEntries({
      {.title = "Dentist", .description = "Check-up", .startTime = "2025-03-10T08:00:00Z", .endTime = "2025-03-10T08:30:00Z"},
      {.title = "Broken", .startTime = "tomorrow", .endTime = "2025-03-10T08:30:00Z"},
  });
  // Only "Dentist" is left: "tomorrow" does not parse, and a readable end does not save the other
  // event.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].entityType, ScheduleItemType::ics);
  EXPECT_EQ(entries[0].metaData.title, "Dentist");
  EXPECT_EQ(entries[0].metaData.description, "Check-up");
  // The times must come through unchanged, with their Z, instead of being converted to Berlin
  // time.
  EXPECT_EQ(entries[0].startTime, "2025-03-10T08:00:00Z");
  EXPECT_EQ(entries[0].endTime, "2025-03-10T08:30:00Z");
}

}  // namespace
}  // namespace calendar_entry_rules_test
}  // namespace plannora
