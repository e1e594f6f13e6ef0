// What the calendar draws from its state: kind and subject filters, where each kind sits,
// colours and titles, the views' windows and the subjects of the legend.
#include "lib/features/calendar/calendar_meetings.h"

#include <gtest/gtest.h>

#include "lib/features/calendar/calendar_entry_rules.h"
#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/model/core/fixed_now_testing.h"

namespace plannora {
namespace calendar_meetings_test {
namespace {

using namespace testing;

// Starts from the default filters, under which all the kinds used in these tests are shown, so a
// test has to change only the part it is about.
CalendarPageInitial stateWith(std::vector<ScheduleItem> events, std::vector<ScheduleItem> ical = {}) {
  CalendarPageInitial s;
  s.events = std::move(events);
  s.iCalEvents = std::move(ical);
  s.dataFilters = defaultDataFilters();
  return s;
}

// Keeps the order of the meetings, so a comparison covers the order of drawing as well as the
// choice.
std::vector<std::string> titles(const std::vector<ui::CalendarAppointment>& meetings) {
  std::vector<std::string> out;
  for (const auto& m : meetings) out.push_back(m.title);
  return out;
}

// Has no subject and keeps its title in the meta data, as the entries made from a feed do. The
// time flag is left at its default, since the tests using this entry look only at titles.
ScheduleItem icsEvent(const char* title) {
  ScheduleItem e;
  e.entityType = ScheduleItemType::ics;
  e.metaData.title = title;
  e.startTime = "2026-03-10T08:00:00";
  e.endTime = "2026-03-10T09:00:00";
  return e;
}

// Checks which entries survive each filter, starting from one entry of each of four kinds and one
// iCal event.
TEST(CalendarMeetings, KindAndSubjectFilters) {
  FixedNow now{"Europe/Berlin", 2026, 3, 10};
  // The task has both a title and a subject; the expected lists below call it "Art" because the
  // subject's name wins over "Essay".
  const std::vector<ScheduleItem> events = {
      classAt({.id = "c", .subject = "Math", .start = "2026-03-10T09:00:00", .end = "2026-03-10T10:00:00"}),
      taskDue({.id = "t", .title = "Essay", .subject = "Art", .due = "2026-03-10T18:00:00"}),
      examAt({.id = "e", .subject = "Biology", .start = "2026-03-10T11:00:00", .end = "2026-03-10T12:00:00"}),
      activityAt({.id = "x", .subject = "Chess", .start = "2026-03-10T16:00:00", .end = "2026-03-10T17:00:00"}),
  };
  // One filter case: a change applied to a fresh state and the titles that should remain, in
  // order.
  struct Row {
    const char* note;
    std::function<void(CalendarPageInitial&)> change;
    std::vector<std::string> expected;
  };
  // Filters are picked by position, 2 for tasks and 5 for iCal, so these rows depend on the order
  // of the default filters. "Chess" survives both subject rows because an activity has its name in
  // the meta data and an empty subject name, and "Dentist" because iCal entries never meet the
  // subject filter.
  const Row rows[] = {
      {"everything shown", [](CalendarPageInitial&) {}, {"Math", "Art", "Biology", "Chess", "Dentist"}},
      {"tasks off, iCal on: tasks go, iCal stays",
       [](CalendarPageInitial& s) { s.dataFilters = toggledFilter(s.dataFilters, s.dataFilters.filters[2]); },
       {"Math", "Biology", "Chess", "Dentist"}},
      {"iCal off", [](CalendarPageInitial& s) { s.dataFilters = toggledFilter(s.dataFilters, s.dataFilters.filters[5]); },
       {"Math", "Art", "Biology", "Chess"}},
      {"no filters at all shows nothing", [](CalendarPageInitial& s) { s.dataFilters = {}; }, {}},
      {"chosen subjects only; entries without a subject stay",
       [](CalendarPageInitial& s) { s.selectedSubjectNames = {"Math", "Biology"}; },
       {"Math", "Biology", "Chess", "Dentist"}},
      {"no subject chosen hides every entry with a subject",
       [](CalendarPageInitial& s) { s.noSubjectsSelected = true; }, {"Chess", "Dentist"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    // Built anew for each row, so a filter changed in one row does not carry over into the next.
    CalendarPageInitial s = stateWith(events, {icsEvent("Dentist")});
    row.change(s);
    EXPECT_EQ(titles(calendarMeetings(s)), row.expected);
  }
}

// Covers the three placements meetingFor chooses from: a full day in the grid, the entry's own
// times in the grid, and the all-day band.
TEST(CalendarMeetings, WhereEachKindIsDrawn) {
  FixedNow now{"Europe/Berlin", 2026, 3, 10};
  // Due at midnight with the flag off. The flag, not the hour, is what makes it fill the day; a
  // due time of 00:00 alone would not.
  ScheduleItem untimedTask = taskDue({.id = "t", .title = "Essay", .due = "2026-05-05T00:00:00", .hasTime = false});
  ScheduleItem timedTask = taskDue({.id = "t2", .title = "Quiz prep", .due = "2026-05-05T15:00:00"});
  ScheduleItem cls = classAt({.id = "c", .subject = "Math", .start = "2026-03-10T09:00:00", .end = "2026-03-10T10:00:00"});
  ScheduleItem exam = examAt({.id = "e", .subject = "Bio", .start = "2026-03-10T11:00:00", .end = "2026-03-10T12:00:00"});
  ScheduleItem holiday = session(ScheduleItemType::holiday, {.id = "h", .subject = "Break", .start = "2026-03-12T00:00:00",
                                              .end = "2026-03-13T23:59:59"});
  ScheduleItem xtra = activityAt({.id = "x", .subject = "Chess", .start = "2026-03-10T16:00:00", .end = "2026-03-10T17:00:00"});
  // Differs from the first activity only in its flag, so the two rows for it show that the flag
  // alone decides between band and grid.
  ScheduleItem timedXtra = xtra;
  timedXtra.taskHasTime = true;
  // One placement case: the entry, the times it should be drawn at and whether it belongs in the
  // all-day band.
  struct Row {
    const char* note;
    ScheduleItem entry;
    DateTime start, end;
    bool allDay;
  };
  // The untimed task is expected from 00:00 to 23:59 on 5 May, while the timed one keeps its zero
  // length at 15:00: meetingFor does not give entries a length, as that is the work of
  // adjustForDisplay. The activity without the flag is all-day but still keeps its 16:00 and
  // 17:00.
  const Row rows[] = {
      {"a task without a time of day fills its day, not all-day", untimedTask, DateTime::local(2026, 5, 5),
       DateTime::local(2026, 5, 5, 23, 59), false},
      {"a timed task", timedTask, DateTime::local(2026, 5, 5, 15), DateTime::local(2026, 5, 5, 15), false},
      {"a class without the time flag stays in the grid", cls, DateTime::local(2026, 3, 10, 9),
       DateTime::local(2026, 3, 10, 10), false},
      {"an exam without the time flag stays in the grid", exam, DateTime::local(2026, 3, 10, 11),
       DateTime::local(2026, 3, 10, 12), false},
      {"a holiday is all-day", holiday, DateTime::local(2026, 3, 12), DateTime::local(2026, 3, 13, 23, 59, 59), true},
      {"an activity follows its flag (off)", xtra, DateTime::local(2026, 3, 10, 16), DateTime::local(2026, 3, 10, 17),
       true},
      {"an activity follows its flag (on)", timedXtra, DateTime::local(2026, 3, 10, 16),
       DateTime::local(2026, 3, 10, 17), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    const auto m = meetingFor(row.entry);
    EXPECT_EQ(m.start, row.start);
    EXPECT_EQ(m.end, row.end);
    EXPECT_EQ(m.isAllDay, row.allDay);
    // Guards the dereference on the next line; the id then shows that the appointment carries the
    // entry it was made from.
    ASSERT_NE(meetingEntry(m), nullptr);
    EXPECT_EQ(meetingEntry(m)->id, row.entry.id);
  }
}

// The feeds' events as the "/ical/calender" answer carries them: the backend writes a feed's
// times as wall time of the student's zone (a DTSTART in UTC or with a TZID turned into local
// time) and an all-day event as whole days; other servers may send UTC times.
constexpr const char* kFeedAnswer = R"({"success": true, "statusCode": 200, "data": [
  {"entity_type": "ICS", "title": "Study group", "start_time": "2026-03-10T13:00:00.000",
   "end_time": "2026-03-10T14:00:00.000", "all_day": false},
  {"entity_type": "ICS", "title": "Seminar", "start_time": "2026-03-11T14:00:00.000",
   "end_time": "2026-03-11T15:30:00.000", "all_day": false},
  {"entity_type": "ICS", "title": "Webinar", "start_time": "2026-03-12T12:00:00.000Z",
   "end_time": "2026-03-12T13:00:00.000Z"},
  {"entity_type": "ICS", "title": "Sports day", "start_time": "2026-03-13T00:00:00.000",
   "end_time": "2026-03-14T00:00:00.000", "all_day": true},
  {"entity_type": "ICS", "title": "Open day", "start_time": "2026-03-16T00:00:00.000",
   "end_time": "2026-03-17T00:00:00.000"},
  {"entity_type": "ICS", "title": "Midnight run", "start_time": "2026-03-17T00:00:00.000",
   "end_time": "2026-03-17T00:00:00.000"}
]})";

// Follows feed events the whole way: the JSON answer is parsed, iCalEventsAsEntries sets the time
// flag from the event's hours, and meetingFor turns that flag into the all-day choice.
TEST(CalendarMeetings, FeedEventsWithATimeSitAtTheirHours) {
  FixedNow now{"Europe/Berlin", 2026, 3, 10};
  const auto answer = ICalDataResponseModel::fromJson(boost::json::parse(kFeedAnswer));
  // No ordinary entries are given, so the meetings are the feed's events in the order of the
  // answer, which lets them be compared row by row.
  CalendarPageInitial state = stateWith({}, iCalEventsAsEntries(answer.data));
  const auto meetings = calendarMeetings(state);
  struct Row {
    const char* title;
    DateTime start, end;
    bool allDay;
  };
  // "Open day" carries no all-day mark and is still all-day, because its local midnight to
  // midnight decides. "Midnight run" starts and ends at the same midnight, so it is no whole day
  // and stays in the grid at 00:00.
  const Row rows[] = {
      {"Study group", DateTime::local(2026, 3, 10, 13), DateTime::local(2026, 3, 10, 14), false},
      {"Seminar", DateTime::local(2026, 3, 11, 14), DateTime::local(2026, 3, 11, 15, 30), false},
      // 12:00 UTC is 13:00 in Berlin in March.
      {"Webinar", DateTime::local(2026, 3, 12, 13), DateTime::local(2026, 3, 12, 14), false},
      {"Sports day", DateTime::local(2026, 3, 13), DateTime::local(2026, 3, 14), true},
      {"Open day", DateTime::local(2026, 3, 16), DateTime::local(2026, 3, 17), true},
      {"Midnight run", DateTime::local(2026, 3, 17), DateTime::local(2026, 3, 17), false},
  };
  // Must stop the test on a mismatch, since the loop indexes both lists with the same counter.
  ASSERT_EQ(meetings.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].title);
    EXPECT_EQ(meetings[i].title, rows[i].title);
    // Compares moments instead of values because "Webinar" stays in UTC while its row is written
    // in local time: 12:00Z and 13:00 in Berlin are the same moment.
    EXPECT_TRUE(meetings[i].start.isAtSameMomentAs(rows[i].start)) << meetings[i].start.toIso8601String();
    EXPECT_TRUE(meetings[i].end.isAtSameMomentAs(rows[i].end)) << meetings[i].end.toIso8601String();
    EXPECT_EQ(meetings[i].isAllDay, rows[i].allDay);
    // Checks the hour on the wall clock, the one a student would read off the grid.
    EXPECT_EQ(meetings[i].start.toLocal().hour(), rows[i].start.hour());
  }
}

// Checks colours and titles kind by kind, with entries that lack a subject or a colour to reach
// the fallbacks.
TEST(CalendarMeetings, ColoursAndTitles) {
  FixedNow now{"Europe/Berlin", 2026, 3, 10};
  ScheduleItem cls = classAt({.id = "c", .subject = "Math", .color = "#4CAF50"});
  ScheduleItem bare = examAt({.id = "e", .subject = "Bio"});
  // The black given here must not show up: an activity is drawn in its kind's colour.
  ScheduleItem xtra = activityAt({.id = "x", .subject = "Chess", .color = "#000000"});
  ScheduleItem holiday = session(ScheduleItemType::holiday, {.id = "h", .subject = "Break"});
  ScheduleItem task = taskDue({.id = "t", .title = "Essay"});
  // The parsed colour carries full opacity in its top byte, so "#4CAF50" reads back as 0xFF4CAF50.
  EXPECT_EQ(meetingColor(cls).value, 0xFF4CAF50u);
  // This exam has no colour of its own and gets the grey fallback.
  EXPECT_EQ(meetingColor(bare).value, 0xFF78909Cu);
  EXPECT_EQ(meetingColor(xtra).value, 0xFF8A6FE0u);
  EXPECT_EQ(meetingColor(holiday).value, 0xFF3A4A63u);
  EXPECT_EQ(meetingTitle(cls), "Math");
  EXPECT_EQ(meetingTitle(xtra), "Chess");
  EXPECT_EQ(meetingTitle(holiday), "Break");
  EXPECT_EQ(meetingTitle(icsEvent("Dentist")), "Dentist");
  EXPECT_EQ(meetingTitle(task), "Essay") << "a task without a subject is not drawn blank";
  // Has no subject name, so the title has to come from the module field in the meta data.
  ScheduleItem named = classAt({.id = "n"});
  named.metaData.module = "Algebra II";
  EXPECT_EQ(meetingTitle(named), "Algebra II") << "a class without a subject is drawn by its name";
}

// Checks the window for each view and, at the end, the case without dates.
TEST(CalendarViewWindow, PerView) {
  // The time of day matters for the schedule row alone: its window is counted from the current
  // moment, so both ends are at 09:30.
  FixedNow now{"Europe/Berlin", 2026, 3, 10, 9, 30};
  // Two dates are enough for a week, since only the first and last visible dates are read.
  const std::vector<DateTime> week = {DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 15)};
  // The six weeks a month grid shows for February 2026, which begin in January and end in March.
  // The window is counted from these outer dates and not from the month itself.
  const std::vector<DateTime> month = {DateTime::local(2026, 1, 26), DateTime::local(2026, 3, 8)};
  struct Row {
    const char* note;
    ui::CalendarView view;
    std::vector<DateTime> dates;
    DateTime start, end;
  };
  // The month row moves 26 January back to 26 December 2025 and 8 March on to 8 April. The
  // schedule row goes 182 days back from 10 March 2026 to 9 September 2025 and 365 days on to 10
  // March 2027, ignoring the week passed in; 09:30 is expected even in September, when Berlin is
  // on summer time.
  const Row rows[] = {
      {"day", ui::CalendarView::day, {DateTime::local(2026, 3, 10)}, DateTime::local(2026, 3, 10),
       DateTime::local(2026, 3, 10, 23, 59, 59)},
      {"week: a week either side", ui::CalendarView::week, week, DateTime::local(2026, 3, 2),
       DateTime::local(2026, 3, 22, 23, 59, 59)},
      {"month: a month either side", ui::CalendarView::month, month, DateTime::local(2025, 12, 26),
       DateTime::local(2026, 4, 8, 23, 59, 59)},
      {"schedule: half a year back, a year ahead", ui::CalendarView::schedule, week,
       DateTime::local(2025, 9, 9, 9, 30), DateTime::local(2027, 3, 10, 9, 30)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    auto window = viewWindow(row.view, row.dates);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->first, row.start);
    EXPECT_EQ(window->second, row.end);
  }
  // Without a visible date there is nothing to count from, so no window is given.
  EXPECT_FALSE(viewWindow(ui::CalendarView::day, {}));
}

// The list holds a repeated name, a kind that does not count and an empty name, one entry for each
// reason to be left out.
TEST(CalendarSubjects, FirstSeenOrderOnePerName) {
  FixedNow now{"Europe/Berlin", 2026, 3, 10};
  const auto subjects = distinctSubjectsInScheduleOrder({
      classAt({.id = "1", .subject = "Math", .color = "#111111"}),
      activityAt({.id = "2", .subject = "Chess"}),
      examAt({.id = "3", .subject = "Bio", .color = "#222222"}),
      taskDue({.id = "4", .subject = "Math", .color = "#333333"}),
      classAt({.id = "5", .subject = ""}),
  });
  // "Math" keeps #111111 from the class, although the later task has #333333. "Chess" is missing
  // because activities have no place among the subjects, and the class with an empty name adds
  // nothing.
  EXPECT_EQ(subjects, (std::vector<CalendarSubject>{{"Math", "#111111"}, {"Bio", "#222222"}}));
}

}  // namespace
}  // namespace calendar_meetings_test
}  // namespace plannora
