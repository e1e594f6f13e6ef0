// The week view's rules: the seven days, entries on several days, the insight and summary
// lines and the task pill; and the view itself with chips tied to students by id.
#include "lib/features/parent/schedule/widgets/week_view_rules.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/parent/schedule/widgets/schedule_week_view.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace week_view_rules_test {
namespace {

// Builds an entry from the fields these rules read. Designated initialisers have to follow the
// struct's member order, which is why id comes first as an argument but last in the braces. The
// defaults, no end and not ticked off, let a task be written with just a start.
ScheduleEventData entry(std::string id, EventType kind, std::string studentId, std::string name, std::string title,
                        std::string start, std::string end = "", bool completed = false) {
  return {.title = std::move(title), .studentName = std::move(name), .studentId = std::move(studentId), .kind = kind,
          .start = std::move(start), .end = std::move(end), .completed = completed, .id = std::move(id)};
}

// Sunday is the far end of a Monday-based week: taking it as the first day would give 10 to 16
// March instead of 4 to 10.
TEST(WeekViewRules, TheWeekOfASundayStartsOnItsMonday) {
  ZonePin zone("UTC");
  const auto days = weekItems("2024-03-10");
  ASSERT_EQ(days.size(), 7u);
  EXPECT_EQ(days.front(), (WeekDayItem{"M", "4", "2024-03-04"}));
  EXPECT_EQ(days.back(), (WeekDayItem{"S", "10", "2024-03-10"}));
}

// Runs one week's entries through the text rules. The tester's clock stands after this week, so
// both unticked tasks of Thursday are overdue, while the ticked one is not.
TEST(WeekViewRules, InsightSummaryAndTaskPills) {
  ui::WidgetTester tester;  // now: Monday 10 March 2025, 10:00
  ZonePin zone("UTC");
  const auto days = weekItems("2025-03-05");  // 3 to 9 March, all past
  const std::vector<ScheduleEventData> events{
      entry("x", EventType::exam, "a", "Ann", "Chemistry test", "2025-03-04T09:00:00", "2025-03-04T10:00:00"),
      entry("t1", EventType::task, "b", "Ben", "Essay", "2025-03-06T17:00:00"),
      entry("t2", EventType::task, "b", "Ben", "Reading", "2025-03-06T17:00:00"),
      entry("t3", EventType::task, "b", "Ben", "Poster", "2025-03-06T17:00:00", "", true),
      entry("h", EventType::holiday, "a", "Ann", "Long weekend", "2025-03-07T00:00:00", "2025-03-10T00:00:00"),
  };
  const auto byDay = entriesByDay(days, events);
  // Tuesday has the exam and Thursday the overdue tasks, which makes two flagged days; the holiday
  // alone flags none. The title loses its capital after the name.
  EXPECT_EQ(weekInsight(days, byDay), "Tuesday needs a look: Ann's chemistry test. 1 more day marked.");
  EXPECT_EQ(weekSummary(byDay), "1 exam · 1 event");  // the holiday on three of these days counts once
  // Of Thursday's three tasks t3 is ticked off, giving 1/3, and t1 and t2 are late.
  EXPECT_EQ(taskPill(entriesOn(events, "2025-03-06")), "1/3 · 2 overdue");
  // An exam is no task, so its day has no pill.
  EXPECT_EQ(taskPill(entriesOn(events, "2025-03-04")), "");
  // The holiday is on Friday to Sunday here and on the next Monday.
  for (const char* date : {"2025-03-07", "2025-03-08", "2025-03-09", "2025-03-10"})
    EXPECT_TRUE(isOn(events[4], date)) << date;
  // The day before the start is out, while the end day counts even though the holiday ends there
  // at midnight.
  EXPECT_FALSE(isOn(events[4], "2025-03-06"));
  EXPECT_EQ(byDay[4].size(), 1u);  // Friday: the holiday's first day
  // Seven empty lists give empty lines, not "0 exams".
  EXPECT_EQ(weekInsight(days, entriesByDay(days, {})), "");
  EXPECT_EQ(weekSummary(entriesByDay(days, {})), "");
}

// A view that matched entries by student name would put this exam in both cells; only the id on
// the exam can tell the two apart.
TEST(ScheduleWeekView, EachStudentsCellHoldsOnlyThatStudentsEntries) {
  ui::WidgetTester tester;
  ZonePin zone("UTC");
  ScheduleState s;
  s.isLoading = false;
  s.children = {{"Alex Smith", "", "a"}, {"Alex Smith", "", "b"}};  // one name, two students
  s.selectedChildIds = {"a", "b"};
  s.selectedDate = "2025-03-12";
  s.viewMode = ScheduleViewMode::week;
  CalendarApiEvent exam;
  exam.id = "x";
  exam.entityType = "EXAM";
  exam.startTime = "2025-03-12T09:00:00";
  exam.endTime = "2025-03-12T10:00:00";
  // The second student's id: the single chip and its place on the right follow from it.
  exam.userId = "b";
  exam.metaData.module = "French";
  s.calendarEvents = {exam};
  std::vector<std::string> opened;
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                    ScheduleWeekView{.state = s,
                                                     .onOpen = [&](const ScheduleEventData& e) { opened.push_back(e.id); },
                                                     .onOpenDayForStudent = [&](const std::string& date, const std::string& id) {
                                                       opened.push_back(date + "/" + id);
                                                     }}));
  tester.pump();
  EXPECT_EQ(tester.count(ui::find::text("French")), 1u);
  // The module serves as the title here and gets a small first letter after the name, just as
  // "Chemistry test" does above.
  EXPECT_TRUE(tester.any(ui::find::text("Wednesday needs a look: Alex Smith's french.")));
  EXPECT_TRUE(tester.any(ui::find::text("1 exam")));
  tester.tap(ui::find::text("French"));
  // The list also collects day taps as date/id, so a lone "x" shows that the chip's tap did not
  // reach the cell's day handler as well.
  EXPECT_EQ(opened, (std::vector<std::string>{"x"}));
  // The chip sits in the second student's column: right of the middle of the screen.
  EXPECT_GT(tester.getCenter(ui::find::text("French")).dx, 393.0 / 2);
}

TEST(WeekViewRules, CaptionFlingAndTaskSheetTitle) {
  ui::WidgetTester tester;  // now: Monday 10 March 2025, 10:00
  ZonePin zone("UTC");
  const auto days = weekItems("2025-03-05");
  // Monday holds just an exam, so the caption must pass it over; Ann's second task, on Friday,
  // must not join her Wednesday count.
  const std::vector<ScheduleEventData> events{
      entry("x", EventType::exam, "a", "Ann", "Test", "2025-03-03T09:00:00"),
      entry("t1", EventType::task, "b", "Ben", "Essay", "2025-03-05T17:00:00", "", true),
      entry("t2", EventType::task, "b", "Ben", "Reading", "2025-03-05T17:00:00"),
      entry("t3", EventType::task, "a", "Ann", "Poster", "2025-03-05T17:00:00"),
      entry("t4", EventType::task, "a", "Ann", "Map", "2025-03-07T17:00:00"),
  };
  const auto byDay = entriesByDay(days, events);
  // Wednesday is the first day with tasks; Ben comes first in this order.
  auto caption = weekCaption(byDay, {"b", "a"});
  // Stops the test when there is no caption, since the lines below dereference it.
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text, "tasks due this week · 1/2 = 1 of 2 ticked off · tap to see them");
  EXPECT_EQ(caption->spoken, "Tasks due this week. 1/2 means 1 of 2 ticked off. Tap to see them.");
  // With Ann first, her one Wednesday task t3 is used: 0 of 1, not 0 of 2.
  EXPECT_EQ(weekCaption(byDay, {"a", "b"})->text, "tasks due this week · 0/1 = 0 of 1 ticked off · tap to see them");
  EXPECT_FALSE(weekCaption(byDay, {"c"})) << "no task of the shown students";

  // Velocity and expected step: a speed of exactly 100 counts either way, and the sign turns
  // around because moving left shows a later week.
  const std::pair<double, int> flings[] = {{-80, 0}, {80, 0}, {-100, 1}, {-450, 1}, {100, -1}, {0, 0}};
  for (const auto& [velocity, step] : flings) {
    SCOPED_TRACE(velocity);
    EXPECT_EQ(weekFlingStep(velocity), step);
  }
  EXPECT_EQ(taskSheetTitle("2025-03-05"), "Tasks due Wednesday, 5 Mar");
  EXPECT_EQ(taskSheetTitle("later"), "Tasks due today");
}

// Drives the view by taps and flings from one pumped state. The swipe handler only records, so the
// week stays put and "0/1" is there to be found for each fling.
TEST(ScheduleWeekView, EmptyCellsAddTaskPillsListAndFlingsMoveAWeek) {
  ui::WidgetTester tester;
  ZonePin zone("UTC");
  ScheduleState s;
  s.isLoading = false;
  s.children = {{"Ann Lee", "", "a"}};
  s.selectedChildIds = {"a"};
  s.selectedDate = "2025-03-12";
  s.viewMode = ScheduleViewMode::week;
  CalendarApiEvent task;
  task.id = "t";
  task.entityType = "TASK";
  // Later than the tester's clock, so the task is not overdue and the pill reads plain "0/1".
  task.startTime = "2025-03-12T17:00:00";
  task.userId = "a";
  task.metaData.title = "Essay";
  s.calendarEvents = {task};
  std::vector<std::string> created, opened;
  std::vector<int> swipes;
  // The navigator is there for the task sheet, which is opened on it and popped from it.
  tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::light,
      ui::Navigator{.pages = {ui::Page{
                        .key = "week",
                        .child = ScheduleWeekView{.state = s,
                                                  .onOpen = [&](const ScheduleEventData& e) { opened.push_back(e.id); },
                                                  .onCreate = [&](const std::string& id, const std::string& date) {
                                                    created.push_back(id + "/" + date);
                                                  },
                                                  .onSwipe = [&](int steps) { swipes.push_back(steps); }}}}}));
  tester.pump();
  // The label carries the first name and the date, which picks out one empty cell among the seven
  // days.
  tester.tap(ui::find::bySemanticsLabel("Add for Ann on 2025-03-13"));
  EXPECT_EQ(created, (std::vector<std::string>{"a/2025-03-13"}));
  EXPECT_FALSE(tester.any(ui::find::bySemanticsLabel("Add for Ann on 2025-03-12"))) << "a cell with a task adds nothing";
  EXPECT_TRUE(tester.any(ui::find::text("tasks due this week · 0/1 = 0 of 1 ticked off · tap to see them")));
  tester.tap(ui::find::text("0/1"));
  // Settling lets the sheet finish opening before its rows are tapped.
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.any(ui::find::text("Tasks due Wednesday, 12 Mar")));
  tester.tap(ui::find::text("Essay"));
  tester.pumpAndSettle();
  // The row's tap passes the task on to the view's own onOpen.
  EXPECT_EQ(opened, (std::vector<std::string>{"t"}));
  EXPECT_FALSE(tester.any(ui::find::text("Tasks due Wednesday, 12 Mar"))) << "the sheet closes";
  // The week's legend: lessons are not hidden behind a switch here, and there is no time line.
  tester.tap(ui::find::bySemanticsLabel("About Class"));
  tester.pump();
  EXPECT_TRUE(tester.any(ui::find::text("Lessons from the timetable.")));
  tester.tap(ui::find::bySemanticsLabel("About Class"));
  tester.pump();
  EXPECT_TRUE(tester.any(ui::find::bySemanticsLabel("About the students' colours")));
  EXPECT_FALSE(tester.any(ui::find::bySemanticsLabel("About Now")));
  // 80 is under the limit of 100 and adds nothing; the two flings at 600 add 1 leftwards and -1
  // rightwards.
  tester.fling(ui::find::text("0/1"), {-120, 0}, 80);
  tester.fling(ui::find::text("0/1"), {-120, 0}, 600);
  tester.fling(ui::find::text("0/1"), {120, 0}, 600);
  tester.pumpAndSettle();
  EXPECT_EQ(swipes, (std::vector<int>{1, -1})) << "a slow fling moves nothing";
}

}  // namespace
}  // namespace week_view_rules_test
}  // namespace plannora
