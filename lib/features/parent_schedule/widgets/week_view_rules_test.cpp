// The week view's rules: the seven days, entries on several days, the insight and summary
// lines and the task pill; and the view itself with chips tied to students by id.
#include "lib/features/parent_schedule/widgets/week_view_rules.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/parent_schedule/widgets/schedule_week_view.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace {

ScheduleEventData entry(std::string id, EventType kind, std::string studentId, std::string name, std::string title,
                        std::string start, std::string end = "", bool completed = false) {
  return {.title = std::move(title), .studentName = std::move(name), .studentId = std::move(studentId), .kind = kind,
          .start = std::move(start), .end = std::move(end), .completed = completed, .id = std::move(id)};
}

TEST(WeekViewRules, TheWeekOfASundayStartsOnItsMonday) {
  ZonePin zone("UTC");
  const auto days = weekItems("2024-03-10");
  ASSERT_EQ(days.size(), 7u);
  EXPECT_EQ(days.front(), (WeekDayItem{"M", "4", "2024-03-04"}));
  EXPECT_EQ(days.back(), (WeekDayItem{"S", "10", "2024-03-10"}));
}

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
  EXPECT_EQ(weekInsight(days, byDay), "Tuesday needs a look: Ann's chemistry test. 1 more day marked.");
  EXPECT_EQ(weekSummary(byDay), "1 exam · 1 event");  // the holiday on three of these days counts once
  EXPECT_EQ(taskPill(entriesOn(events, "2025-03-06")), "1/3 · 2 overdue");
  EXPECT_EQ(taskPill(entriesOn(events, "2025-03-04")), "");
  // The holiday is on Friday to Sunday here and on the next Monday.
  for (const char* date : {"2025-03-07", "2025-03-08", "2025-03-09", "2025-03-10"})
    EXPECT_TRUE(isOn(events[4], date)) << date;
  EXPECT_FALSE(isOn(events[4], "2025-03-06"));
  EXPECT_EQ(byDay[4].size(), 1u);  // Friday: the holiday's first day
  EXPECT_EQ(weekInsight(days, entriesByDay(days, {})), "");
  EXPECT_EQ(weekSummary(entriesByDay(days, {})), "");
}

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
  EXPECT_TRUE(tester.any(ui::find::text("Wednesday needs a look: Alex Smith's french.")));
  EXPECT_TRUE(tester.any(ui::find::text("1 exam")));
  tester.tap(ui::find::text("French"));
  EXPECT_EQ(opened, (std::vector<std::string>{"x"}));
  // The chip sits in the second student's column: right of the middle of the screen.
  EXPECT_GT(tester.getCenter(ui::find::text("French")).dx, 393.0 / 2);
}

}  // namespace
}  // namespace plannora
