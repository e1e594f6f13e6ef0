// The day grid as a parent uses it: the summary bar, the overlap banner between two students,
// the school-day band and its "Ends early" pill, task chips folded behind "+n done", the
// Lessons switch that swaps the band for the classes, taps that open an entry, and the legend
// below the grid with a tip on every line. Also the grid's text rules (hour labels, school-day
// times, block heights).
#include "lib/features/parent/schedule/widgets/schedule_day_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "platform/core/date_time.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/toggles.h"

namespace plannora {
namespace schedule_day_view_test {
namespace {

// Copies the title into name, title and module, and the start into both time fields, so a test
// need not know which of them is read for a given kind. For each string the move comes last, title
// into module and start into time, because a moved-from string must not be read again. The tasks
// below leave end empty.
ScheduleApiEvent entry(std::string id, std::string kind, std::string childId, std::string title, std::string start,
                       std::string end = "", bool completed = false) {
  ScheduleApiEvent e;
  e.id = std::move(id);
  e.entityType = std::move(kind);
  e.startTime = start;
  e.endTime = std::move(end);
  e.time = std::move(start);
  e.childId = std::move(childId);
  e.metaData.name = title;
  e.metaData.title = title;
  e.metaData.module = std::move(title);
  e.completed = completed;
  return e;
}

// Two students on Tuesday 11 March, with figures the tests count on: one class, one exam, one
// activity and eight tasks. Ann's class and exam share 9:30 to 10:00 and her exam shares 10:00 to
// 10:30 with Ben's Swim, which gives one overlap inside a column and one across two. A changed
// time or count here changes the texts expected below.
ScheduleState tuesday() {
  ScheduleState s;
  s.isLoading = false;
  s.children = {{"Ann Lee", "", "s1"}, {"Ben Lee", "", "s2"}};
  s.selectedChildIds = {"s1", "s2"};
  s.selectedDate = "2025-03-11";
  s.scheduleData.date = "2025-03-11";
  auto& day = s.scheduleData.restOfDay;
  day.push_back(entry("c1", "CLASS", "s1", "Maths", "2025-03-11T09:00:00", "2025-03-11T10:00:00"));
  day.push_back(entry("x1", "EXAM", "s1", "Chemistry", "2025-03-11T09:30:00", "2025-03-11T10:30:00"));
  day.push_back(entry("a1", "EXTRA", "s2", "Swim", "2025-03-11T10:00:00", "2025-03-11T11:00:00"));
  // T1 to T5 are open, D1 to D3 are ticked. All eight have the same due time, so apart from their
  // titles just the completed flag separates the groups.
  for (int i = 1; i <= 5; ++i)
    day.push_back(entry("t" + std::to_string(i), "TASK", "s1", "T" + std::to_string(i), "2025-03-11T17:00:00"));
  for (int i = 1; i <= 3; ++i)
    day.push_back(entry("d" + std::to_string(i), "TASK", "s1", "D" + std::to_string(i), "2025-03-11T17:00:00", "", true));
  // Ann alone gets a school day, so one band is expected. Its 08:45 to 15:15 is what the band
  // shows as "8:45 to 3:15".
  s.scheduleData.schoolDay.push_back({.childId = "s1", .name = "Ann Lee", .classCount = 1,
                                      .startsAt = "2025-03-11T08:45:00", .endsAt = "2025-03-11T15:15:00",
                                      .statusLabel = "Ends early"});
  return s;
}

// One session on one view: each step starts from the state the step before left, so the order
// matters. The band is checked while Lessons is still off, and the fold is opened before T5 and D3
// are looked for.
TEST(ScheduleDayView, AParentReadsTheDayAndOpensAnEntry) {
  ui::WidgetTester tester;
  // The fixture's times carry no zone, so a pinned one keeps the hours and labels the same on
  // every machine.
  ZonePin zone("UTC");
  std::vector<std::string> opened;
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                    ScheduleDayView{.state = tuesday(), .onOpen = [&](const ScheduleEventData& e) {
                                                      opened.push_back(e.id);
                                                    }}));
  tester.pump(std::chrono::milliseconds(400));  // scrolled to the first entry of the day
  // Eight tasks include the three ticked ones, and the one event is Swim: Ann's class is not
  // counted.
  for (const char* part : {"1 exam", "1 event", "8 tasks due"}) EXPECT_TRUE(tester.any(ui::find::text(part))) << part;
  EXPECT_TRUE(tester.any(ui::find::text("! Ann's Chemistry and Ben's Swim, both at 9:30 AM. Show ›")));
  EXPECT_TRUE(tester.any(ui::find::text("School day")));
  EXPECT_TRUE(tester.any(ui::find::text("8:45 to 3:15")));
  EXPECT_TRUE(tester.any(ui::find::text("Ends early")));
  EXPECT_TRUE(tester.any(ui::find::text("8 due")));
  // Two open tasks, the rest folded.
  EXPECT_TRUE(tester.any(ui::find::text("○ T2")));
  EXPECT_FALSE(tester.any(ui::find::text("○ T3")));
  // One tap opens the whole fold: the open T3 to T5 as well as the ticked D1 to D3 that its label
  // counts. The label itself then goes.
  tester.tap(ui::find::text("+3 done"));
  tester.pump();
  EXPECT_TRUE(tester.any(ui::find::text("○ T5")));
  EXPECT_TRUE(tester.any(ui::find::text("✓ D3")));
  EXPECT_FALSE(tester.any(ui::find::text("+3 done")));
  // Lessons on: the class shows and the band goes.
  EXPECT_FALSE(tester.any(ui::find::textContaining("Maths")));
  // The switch is read by the label it shows, with its state.
  const auto lessonsSwitch = [&] {
    // Renders the page afresh on each call, so the result reflects the last pump, then cuts out
    // the tag around the first switch role: back to the nearest "<", on to the next ">". With no
    // switch it returns an empty string, in which no attribute can be found, so the checks below
    // fail rather than pass.
    const std::string html = ui::HtmlRenderer{}.render(*tester.binding().rootRender(), {393, 852});
    const auto at = html.find("role=\"switch\"");
    if (at == std::string::npos) return std::string();
    return html.substr(html.rfind('<', at), html.find('>', at) - html.rfind('<', at) + 1);
  };
  EXPECT_NE(lessonsSwitch().find("aria-label=\"Lessons\""), std::string::npos) << lessonsSwitch();
  EXPECT_NE(lessonsSwitch().find("aria-checked=\"false\""), std::string::npos) << lessonsSwitch();
  tester.tap(ui::find::bySemanticsLabel("Lessons"));
  tester.pump();
  EXPECT_NE(lessonsSwitch().find("aria-checked=\"true\""), std::string::npos) << lessonsSwitch();
  EXPECT_TRUE(tester.any(ui::find::textContaining("Maths")));
  EXPECT_FALSE(tester.any(ui::find::text("School day")));

  tester.tap(ui::find::text("Chemistry"));
  tester.tap(ui::find::text("○ T1"));
  // The whole list is compared, in tap order, so this also proves that opening the fold and
  // turning the switch did not call onOpen.
  EXPECT_EQ(opened, (std::vector<std::string>{"x1", "t1"}));
  EXPECT_FALSE(tester.any(ui::find::byKey(ui::ValueKey<std::string>("schedule_now_line"))));  // not today
}

// The current time's line runs over the entries: a tap right on it opens the entry under it.
TEST(ScheduleDayView, ATapOnTheCurrentTimeLineOpensTheEntryUnderIt) {
  ZonePin zone("UTC");
  // 9:50 falls inside Ann's exam, 9:30 to 10:30, so the line crosses its block. The clock is given
  // in UTC and the zone is pinned to UTC, which makes it 9:50 on the grid too.
  ui::WidgetTester tester({393, 852}, DateTime::utc(2025, 3, 11, 9, 50).microsecondsSinceEpoch());
  std::vector<std::string> opened;
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                    ScheduleDayView{.state = tuesday(), .onOpen = [&](const ScheduleEventData& e) {
                                                      opened.push_back(e.id);
                                                    }}));
  tester.pump(std::chrono::milliseconds(400));
  const ui::Rect line = tester.getRect(ui::find::byKey(ui::ValueKey<std::string>("schedule_now_line")));
  const ui::Rect exam = tester.getRect(ui::find::text("Chemistry"));
  // Across from the exam's title, down from the line: the point lies on both. If the line kept the
  // tap for itself, the list would stay empty.
  tester.tapAt({exam.center().dx, line.center().dy});
  EXPECT_EQ(opened, (std::vector<std::string>{"x1"}));
}

// Where the grid's viewport starts and how tall it is.
ui::Rect gridViewport(ui::WidgetTester& tester) { return tester.getRect(ui::find::byType<ui::SingleChildScrollView>()); }

// Separates taps that move the grid from taps that open something. One view serves all of it, so
// opened must still be empty at the end, after the count, the banner and the activity have been
// tapped.
TEST(ScheduleDayView, TheCountsAndTheBannerJumpToTheirEntriesAndAnActivityOpensItsQuickView) {
  ui::WidgetTester tester;
  ZonePin zone("UTC");
  std::vector<std::string> opened;
  tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::light,
      ui::Navigator{.pages = {ui::Page{.key = "day", .child = ScheduleDayView{.state = tuesday(), .onOpen = [&](const ScheduleEventData& e) {
                                                                                opened.push_back(e.id);
                                                                              }}}}}));
  tester.pump(std::chrono::milliseconds(400));
  // In a viewport that starts at 200 and is 500 tall, the block's top belongs at 300 and its title
  // anywhere from 300 to 325. The 25 leaves room for the tag line above the title.
  const auto examAtAFifth = [&] {
    const ui::Rect viewport = gridViewport(tester);
    // The block's top a fifth of the way down; its title sits under the tag line inside it.
    const double title = tester.getRect(ui::find::text("Chemistry")).top;
    EXPECT_GE(title, viewport.top + 0.2 * viewport.height);
    EXPECT_LE(title, viewport.top + 0.2 * viewport.height + 25);
  };
  struct Case {
    const char* note;
    ui::Finder tap;
  };
  // Both taps must end at the same place: the exam is the single one counted and also the first
  // entry the banner names.
  const Case cases[] = {{"the exam count", ui::find::text("1 exam")},
                        {"the overlap banner: its first entry", ui::find::textContaining("Show ›")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // An hour is 100 high, so the day is about 2400 and a drag of 3000 reaches its end from
    // wherever the case before left the grid.
    tester.drag(ui::find::byType<ui::SingleChildScrollView>(), {0, -3000});  // the evening, the exam far above
    tester.pump();
    // Proves the exam has left the viewport, so the check after the tap cannot pass on a grid that
    // never moved.
    ASSERT_LT(tester.getRect(ui::find::text("Chemistry")).bottom(), gridViewport(tester).top);
    tester.tap(c.tap);
    // Positions mean something only once the scrolling has come to rest, hence settling rather
    // than a single pump.
    tester.pumpAndSettle();
    examAtAFifth();
  }
  // Swim starts half an hour after the exam, about 50 lower, so the last jump has left it in view
  // and it can be tapped.
  tester.tap(ui::find::text("Swim"));
  tester.pumpAndSettle();
  EXPECT_TRUE(opened.empty()) << "an activity opens no page";
  EXPECT_TRUE(tester.any(ui::find::text("ACTIVITY")));
  EXPECT_TRUE(tester.any(ui::find::text("Tuesday 11 March · 10:00 am to 11:00 am")));
  // Ben has no other entry, so this line comes from Ann's exam: an overlap with another student
  // counts here as well.
  EXPECT_TRUE(tester.any(ui::find::text("! Overlaps with something else at this time")));
  EXPECT_TRUE(tester.any(ui::find::text("From Ben's planner")));
}

// Shows the view twice in the same tester, under the same page key, so the second state reaches
// the view that has already scrolled. Built from scratch it would lose its scroll position and the
// test would prove nothing.
TEST(ScheduleDayView, TickingAnotherStudentKeepsTheGridWhereItWas) {
  ui::WidgetTester tester;
  ZonePin zone("UTC");
  // With Ann alone there is one column and no second student to be busy at the same time, so the
  // banner first appears in the second state.
  ScheduleState one = tuesday();
  one.selectedChildIds = {"s1"};
  const auto show = [&](const ScheduleState& s) {
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                      ui::Navigator{.pages = {ui::Page{.key = "day", .child = ScheduleDayView{.state = s}}}}));
    tester.pump(std::chrono::milliseconds(400));
  };
  show(one);
  // Where the exam stands in the grid's viewport (the rows above the grid grow with the banner).
  const auto examInGrid = [&] { return tester.getRect(ui::find::text("Chemistry")).top - gridViewport(tester).top; };
  const double before = examInGrid();
  ASSERT_GT(before, 0) << "scrolled to the first entry, not midnight";
  show(tuesday());
  // A grid thrown back to midnight would put the 9:30 exam about 950 below the viewport's top, far
  // outside the tolerance of 1.
  EXPECT_NEAR(examInGrid(), before, 1) << "not back at 12am";
}

TEST(DayViewRules, LabelsAndHeights) {
  ZonePin zone("UTC");
  // Midnight and noon are the cases plain arithmetic gets wrong: 0 and 12 both read 12, and the
  // suffix changes at 12, not at 13.
  const std::pair<int, const char*> hours[] = {{0, "12am"}, {1, "1am"}, {11, "11am"}, {12, "12pm"}, {13, "1pm"}, {23, "11pm"}};
  for (const auto& [hour, label] : hours) EXPECT_EQ(hourLabel(hour), label) << hour;
  // Full hours drop their minutes, other times keep two digits, and no am or pm is added: 15:05
  // becomes 3:05.
  EXPECT_EQ(schoolDayRange("2025-03-11T09:00:00", "2025-03-11T15:05:00"), "9 to 3:05");
  // An end that cannot be read as a time empties the whole range instead of leaving half of one.
  EXPECT_EQ(schoolDayRange("2025-03-11T09:00:00", "soon"), "");

  // Heights follow from 100 an hour: ninety minutes give 150, while ten minutes would give under
  // 17 and are raised to the minimum. That minimum is 50, or 58 for an entry that overlaps
  // another.
  struct Case {
    const char* note;
    const char* start;
    const char* end;
    bool overlaps;
    double height;
  } cases[] = {
      {"an hour", "2025-03-11T09:00:00", "2025-03-11T10:00:00", false, 100},
      {"ten minutes is raised to the minimum", "2025-03-11T09:00:00", "2025-03-11T09:10:00", false, 50},
      {"the minimum of an overlapping entry", "2025-03-11T09:00:00", "2025-03-11T09:10:00", true, 58},
      {"an end before the start is half an hour", "2025-03-11T09:00:00", "2025-03-11T08:00:00", false, 50},
      {"ninety minutes", "2025-03-11T09:00:00", "2025-03-11T10:30:00", false, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ScheduleEventData e{.start = c.start, .end = c.end};
    EXPECT_DOUBLE_EQ(blockHeight(e, c.overlaps), c.height);
  }
  // None of the three has a time label yet, so the first text falls back to "at the same time".
  // "Ann Lee" is cut to her first name, and "and" stands before the last entry only.
  ScheduleEventData a{.title = "Maths", .studentName = "Ann Lee", .studentId = "1"};
  ScheduleEventData b{.title = "Swim", .studentName = "Ben", .studentId = "2"};
  ScheduleEventData c{.title = "Choir", .studentName = "Cal", .studentId = "3"};
  EXPECT_EQ(overlapBannerText({a, b, c}), "Ann's Maths, Ben's Swim and Cal's Choir, at the same time. Show ›");
  // A label on the last entry alone is enough to bring a time into the text. Three entries read
  // "all at", where the two in the day test read "both at".
  c.timeLabel = "4:00 PM";
  EXPECT_EQ(overlapBannerText({a, b, c}), "Ann's Maths, Ben's Swim and Cal's Choir, all at 4:00 PM. Show ›");
}

}  // namespace
}  // namespace schedule_day_view_test
}  // namespace plannora

namespace plannora {
namespace schedule_day_view_test {
namespace {

// Walks through three states: today, the step with the old day's entries still in place, and the
// new day's answer. Scrolling just when the date changes would aim at the old entries, so the view
// has to scroll again when the new ones come.
TEST(ScheduleDayView, ADayStepScrollsToTheNewDaysFirstEntryOnceItsAnswerArrives) {
  ui::WidgetTester tester;  // now: Monday 10 March 2025, 10:00
  ZonePin zone("UTC");
  ScheduleState today;
  today.isLoading = false;
  today.children = {{"Ann Lee", "", "s1"}};
  today.selectedChildIds = {"s1"};
  today.selectedDate = "2025-03-10";
  today.scheduleData.restOfDay.push_back(entry("e1", "EXAM", "s1", "Chemistry", "2025-03-10T14:00:00", "2025-03-10T15:00:00"));
  const auto show = [&](ScheduleState s) {
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ScheduleDayView{.state = std::move(s)}));
    tester.pump(std::chrono::milliseconds(400));
  };
  show(today);
  ScheduleState dayBefore = today;  // the step is shown before its answer arrives
  dayBefore.selectedDate = "2025-03-09";
  show(dayBefore);
  // Assigning the list drops the 14:00 exam, which leaves Swim at 7:00 as the day's first entry.
  // The two lie seven hours, about 700, apart on the grid.
  dayBefore.scheduleData.restOfDay = {entry("e2", "EXTRA", "s1", "Swim", "2025-03-09T07:00:00", "2025-03-09T08:00:00")};
  show(dayBefore);
  const double swimTop = tester.getRect(ui::find::text("Swim")).top;
  const double eightTop = tester.getRect(ui::find::text("8am")).top;
  // The hour labels serve as a ruler: an entry from 7:00 must begin above the 8am label, whatever
  // the scroll position.
  EXPECT_LT(swimTop, eightTop);
  // Together with the next check this puts both inside the window. A grid still standing at 14:00
  // would have Swim far above the top edge.
  EXPECT_GT(swimTop, 0);
  EXPECT_LT(eightTop, 852);
}

}  // namespace
}  // namespace schedule_day_view_test
}  // namespace plannora

namespace plannora {
namespace schedule_day_view_test {
namespace {

TEST(ScheduleDayView, TheLegendBelowTheGridExplainsEachMarkInATip) {
  ui::WidgetTester tester;
  ZonePin zone("UTC");
  tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::dark,
      ui::Navigator{.pages = {ui::Page{.key = "day", .child = ScheduleDayView{.state = tuesday()}}}}));
  tester.pump(std::chrono::milliseconds(400));
  // Under the switch and its hint: each student in their colour, then the marks.
  const double hint = tester.getRect(ui::find::text("Tap anything for details")).bottom();
  EXPECT_EQ(tester.count(ui::find::text("Ann")), 2u) << "above the column and in the legend";
  EXPECT_EQ(tester.count(ui::find::text("Ben")), 2u);
  struct Line {
    const char* label;  // the info mark's name
    const char* tip;
  };
  // These repeat the texts of dayLegendItems word for word, so a change to a term or tip there
  // needs the same change here.
  const Line lines[] = {
      {"About the students' colours", "Each student has a colour. Blocks, chips and dots use it everywhere."},
      {"About Exam", "Any test the student marked as an exam in their app. Always amber."},
      {"About Task",
       "Something due. ○ means the student has not ticked it off yet. Amber, or \"late\" in the gutter, means overdue."},
      {"About Activities", "An activity or appointment the student added outside lessons. Their app calls it Xtra."},
      {"About Class", "Lessons from the timetable, in the student's colour. Hidden unless the Lessons switch is on."},
      {"About Holiday", "No school that day."},
      {"About Two things at once", "Two things at the same time. The app does not know whether you need to be at either."},
      {"About Now", "The current time."},
      {"About Ends early", "School finishes earlier than that student's usual time."},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.label);
    // Stops the test when a mark is missing, since the steps after it measure and tap that mark.
    ASSERT_TRUE(tester.any(ui::find::bySemanticsLabel(line.label)));
    EXPECT_GT(tester.getRect(ui::find::bySemanticsLabel(line.label)).top, hint);
    // Checked before the tap as well, so a tip that is always on the page cannot pass. Each row
    // also closes its own tip, so the next one starts with none open.
    EXPECT_FALSE(tester.any(ui::find::text(line.tip)));
    tester.tap(ui::find::bySemanticsLabel(line.label));
    tester.pump();
    EXPECT_TRUE(tester.any(ui::find::text(line.tip)));
    tester.tap(ui::find::bySemanticsLabel(line.label));  // the mark again puts it away
    tester.pump();
    EXPECT_FALSE(tester.any(ui::find::text(line.tip)));
  }
  // "Ends early" is left out because that text is on the page twice, and a lookup by text could
  // measure the band's pill instead. Its info mark has been placed under the hint by the loop
  // above.
  for (const char* term : {"Exam", "Task", "Activities", "Class", "Holiday", "Two things at once", "Now"})
    EXPECT_GT(tester.getRect(ui::find::text(term)).top, hint) << term;
  // The school band's own pill says "Ends early" too: the legend's is the one under the hint.
  EXPECT_EQ(tester.count(ui::find::text("Ends early")), 2u);
}

}  // namespace
}  // namespace schedule_day_view_test
}  // namespace plannora
