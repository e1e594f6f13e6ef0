// The schedule header's words for a state: titles and subtitles of a day, a week (with its busy
// days) and a month, when "Today" shows, the filter chip's label and the picker's hint.
#include "lib/features/parent/schedule/schedule_heading.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace schedule_heading_test {
namespace {

// The header uses an entry's start and its student alone, so the fields not set here can keep
// their defaults.
CalendarApiEvent exam(std::string id, std::string userId, std::string start) {
  CalendarApiEvent e;
  e.id = std::move(id);
  e.entityType = "EXAM";
  e.startTime = std::move(start);
  e.userId = std::move(userId);
  return e;
}

// Students get the ids s1, s2 and so on in the order of names, and the first ones are selected.
// The list has four names, so students must not exceed 4.
ScheduleState state(ScheduleViewMode mode, std::string date, int students = 2, int selected = 2) {
  ScheduleState s;
  s.isLoading = false;
  s.viewMode = mode;
  s.selectedDate = std::move(date);
  const char* names[] = {"Ann Lee", "Ben Moss", "Cy Roe", "Dee Fox"};
  for (int i = 0; i < students; ++i) s.children.push_back({names[i], "", "s" + std::to_string(i + 1)});
  for (int i = 0; i < selected; ++i) s.selectedChildIds.push_back("s" + std::to_string(i + 1));
  return s;
}

TEST(ScheduleHeading, TitlesAndSubtitles) {
  ui::WidgetTester t;  // now: Monday 10 March 2025
  // Titles and busy days pass through local time; a fixed zone keeps the expected dates the same
  // on every machine.
  ZonePin zone("UTC");
  ScheduleState week3 = state(ScheduleViewMode::week, "2024-03-06");
  // Two entries share 5 March, and the last falls on the week's Sunday, so four entries make 3
  // busy days.
  week3.calendarEvents = {exam("a", "s1", "2024-03-05T09:00:00"), exam("b", "s2", "2024-03-05T11:00:00"),
                          exam("c", "s1", "2024-03-07T09:00:00"), exam("d", "s1", "2024-03-10T09:00:00")};
  ScheduleState month1 = state(ScheduleViewMode::month, "2024-03-31");
  month1.calendarEvents = {exam("a", "s1", "2024-03-05T09:00:00")};
  // 11 March 2025 is a Tuesday, so the title "Tomorrow" can come only from the label.
  ScheduleState labelled = state(ScheduleViewMode::day, "2025-03-11");
  labelled.scheduleData.dayLabel = "Tomorrow";
  struct Case {
    const char* note;
    ScheduleState s;
    const char* title;
    const char* subtitle;
    bool todayButton;
  };
  // The date that does not parse is titled "Today" yet keeps its button, because isToday compares
  // the text and "someday" differs from today's.
  const Case cases[] = {
      {"today", state(ScheduleViewMode::day, "2025-03-10"), "Monday", "10 March · Today", false},
      {"the day's own label", labelled, "Tomorrow", "11 March", true},
      {"a date that does not parse", state(ScheduleViewMode::day, "someday"), "Today", "", true},
      {"this week", state(ScheduleViewMode::week, "2025-03-16"), "This week", "Mar 10 – Mar 16", false},
      {"a week with three busy days", week3, "Mar 4 – Mar 10", "Mar 4 – Mar 10 · 3 busy days", true},
      {"this month, another date", state(ScheduleViewMode::month, "2025-03-28"), "March 2025", "Nothing scheduled this month", false},
      {"another month with one event", month1, "March 2024", "1 event this month", true},
  };
  for (const Case& c : cases) {
    // The rows share one test, so the note tells which of them failed.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(headingTitle(c.s), c.title);
    EXPECT_EQ(headingSubtitle(c.s), c.subtitle);
    EXPECT_EQ(showsTodayButton(c.s), c.todayButton);
  }
}

TEST(ScheduleHeading, FilterChipAndPickerHint) {
  struct Case {
    const char* note;
    int students, selected;
    const char* label;
    const char* hint;
  };
  // The rows pin the order of the checks: one of one gives "All" and not "Ann". Three of four has
  // no label, and it is the one row with the longer hint, since a fourth student is left to add.
  const Case cases[] = {
      {"one linked student", 1, 1, "All", "Up to 3 students at once."},
      {"two, both selected", 2, 2, "Both", "Up to 3 students at once."},
      {"three, all selected", 3, 3, "All", "Up to 3 students at once."},
      {"two of three", 3, 2, "Ann & Ben", "Up to 3 students at once."},
      {"one of two", 2, 1, "Ann", "Up to 3 students at once."},
      {"three of four", 4, 3, "", "Up to 3 students at once. Untick one to add another."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Neither function reads the mode or the date, so one day serves for all rows.
    const ScheduleState s = state(ScheduleViewMode::day, "2025-03-10", c.students, c.selected);
    EXPECT_EQ(filterChipLabel(s), c.label);
    EXPECT_EQ(studentPickerHint(s), c.hint);
  }
}

}  // namespace
}  // namespace schedule_heading_test
}  // namespace plannora
