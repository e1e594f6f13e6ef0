// iCalendar data read with libical: recurrences with exceptions and time zones land on the
// right wall times of the reader's zone, across daylight-saving changes on both sides.
#include "backend/ical/ical_reader.h"

#include <gtest/gtest.h>

namespace plannora {
namespace ical_reader_test {
namespace {

std::vector<std::string> starts(const std::vector<IcalEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.start.toIso().substr(0, 16) + "/" + e.end.toIso().substr(11, 5));
  return out;
}

constexpr const char* kWeeklyInNewYork =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//School//Timetable//EN\r\n"
    "BEGIN:VEVENT\r\nUID:seminar@school.example\r\nSUMMARY:Seminar\r\nLOCATION:Room 4\r\n"
    "DTSTART;TZID=America/New_York:20250303T090000\r\nDTEND;TZID=America/New_York:20250303T100000\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=5\r\nEXDATE;TZID=America/New_York:20250317T090000\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

TEST(ReadIcalEvents, AWeeklyRecurrenceWithAnExceptionAndATimeZone) {
  // New York moves its clocks on 9 March, London on 30 March: the seminar is at 14:00, then
  // 13:00 for three weeks, then 14:00 again in London; the 17th is cancelled.
  auto events = readIcalEvents(kWeeklyInNewYork, LocalDateTime::of(2025, 3, 1), LocalDateTime::of(2025, 4, 7), "Europe/London");
  ASSERT_TRUE(events);
  EXPECT_EQ(starts(*events), (std::vector<std::string>{"2025-03-03T14:00/15:00", "2025-03-10T13:00/14:00",
                                                       "2025-03-24T13:00/14:00", "2025-03-31T14:00/15:00"}));
  EXPECT_EQ((*events)[0].title, "Seminar");
  EXPECT_EQ((*events)[0].location, "Room 4");

  // The same feed read in New York keeps 09:00 every week; a range keeps only what overlaps it.
  auto local = readIcalEvents(kWeeklyInNewYork, LocalDateTime::of(2025, 3, 10), LocalDateTime::of(2025, 3, 25), "America/New_York");
  ASSERT_TRUE(local);
  EXPECT_EQ(starts(*local), (std::vector<std::string>{"2025-03-10T09:00/10:00", "2025-03-24T09:00/10:00"}));
}

TEST(ReadIcalEvents, UtcFloatingAndAllDayEvents) {
  constexpr const char* feed =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\n"
      "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Webinar\r\nDTSTART:20250312T170000Z\r\nDTEND:20250312T180000Z\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Study hall\r\nDTSTART:20250311T080000\r\nDTEND:20250311T083000\r\n"
      "RRULE:FREQ=DAILY;COUNT=3\r\nEXDATE:20250312T080000\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:Sports day\r\nDTSTART;VALUE=DATE:20250314\r\nDTEND;VALUE=DATE:20250315\r\nEND:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  auto events = readIcalEvents(feed, LocalDateTime::of(2025, 3, 10), LocalDateTime::of(2025, 3, 17), "America/New_York");
  ASSERT_TRUE(events);
  EXPECT_EQ(starts(*events), (std::vector<std::string>{"2025-03-11T08:00/08:30", "2025-03-12T13:00/14:00",
                                                       "2025-03-13T08:00/08:30", "2025-03-14T00:00/00:00"}));  // all day: to midnight
  EXPECT_TRUE(events->back().allDay);
  EXPECT_EQ(events->back().end, LocalDateTime::of(2025, 3, 15));
}

TEST(ReadIcalEvents, TextThatIsNotACalendarIsRefused) {
  EXPECT_FALSE(readIcalEvents("hello", LocalDateTime::of(2025, 3, 1), LocalDateTime::of(2025, 4, 1), "UTC"));
  EXPECT_FALSE(readIcalEvents("", LocalDateTime::of(2025, 3, 1), LocalDateTime::of(2025, 4, 1), "UTC"));
  // A calendar without events is fine and empty.
  auto none = readIcalEvents("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n", LocalDateTime::of(2025, 3, 1),
                             LocalDateTime::of(2025, 4, 1), "UTC");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// Rules that started long before the range are walked from the range, not from their first
// occurrence; a rule that must be walked from its first (it counts its occurrences) is walked
// a bounded number of steps. None of these takes more than a moment.
TEST(ReadIcalEvents, OldAndDenseRulesAreExpandedFromTheRangeWithinABound) {
  auto calendar = [](const std::string& start, const std::string& end, const std::string& rule) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:r\r\nSUMMARY:R\r\n"
           "DTSTART;TZID=Europe/Berlin:" + start + "\r\nDTEND;TZID=Europe/Berlin:" + end + "\r\nRRULE:" + rule +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  };
  struct Case {
    const char* note;
    std::string feed;
    std::size_t count;    // occurrences listed in the range
    std::string first;    // the first one's start in London, when any
  } cases[] = {
      {"weekly since 2005, read in 2025", calendar("20050307T090000", "20050307T100000", "FREQ=WEEKLY"), 4,
       "2025-03-03T08:00/09:00"},
      {"every second since 2020: the first ones of the range, up to the cap",
       calendar("20200101T000000", "20200101T000001", "FREQ=SECONDLY"), 2000, "2025-03-01T00:00/00:00"},
      {"every second since 2020, counted: too far to walk, so nothing",
       calendar("20200101T000000", "20200101T000001", "FREQ=SECONDLY;COUNT=900000000"), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto events = readIcalEvents(c.feed, LocalDateTime::of(2025, 3, 1), LocalDateTime::of(2025, 3, 28), "Europe/London");
    ASSERT_TRUE(events);
    EXPECT_EQ(events->size(), c.count);
    if (!c.first.empty() && !events->empty()) EXPECT_EQ(starts(*events).front(), c.first);
  }
}

}  // namespace
}  // namespace ical_reader_test
}  // namespace plannora
