// The dashboard's timeline rows and day sections as a user sees them: the hero card of the
// entry on now with its countdown, the standard cards, the task tick apart from the card's tap,
// the needs-attention card, the legend and the week-ahead header, in both themes.
#include "lib/features/home/widgets/home_page_timeline_row.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/features/home/widgets/home_page_day_sections.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/testing/markup_queries.h"
#include "platform/ui/text.h"

namespace plannora {
namespace home_page_timeline_row_test {
namespace {

using namespace ui;
using namespace testing;

// Separate lists for card taps and ticks, so a tick that also opened its card would show up in
// opened.
struct Taps {
  std::vector<std::string> opened, ticked;
};

// Builds the rows from entries made by HomeTimelineEntry::fromSchedule, so the statuses come from
// the item data and the tester's clock and are not set by hand. The callbacks hold taps by
// reference: it has to outlive the pumped tree, which is why the tests declare it before the
// tester.
Widget timeline(PlannoraThemeEnum theme, const std::vector<ScheduleItem>& items, Taps& taps) {
  std::vector<Widget> rows;
  const auto entries = HomeTimelineEntry::fromSchedule(items);
  for (std::size_t i = 0; i < entries.size(); ++i)
    rows.push_back(HomePageTimelineRow{.entry = entries[i],
                                       .isLast = i + 1 == entries.size(),
                                       .onTap = [&taps](const ScheduleItem& it) { taps.opened.push_back(it.id); },
                                       .onToggle = [&taps](const ScheduleItem& it) { taps.ticked.push_back(it.id); }});
  return themed(theme, Column{.children = rows});
}

// One item for each look: a completed class, a class with room, teacher and due tasks, a task, and
// an activity. The class running from 9:00 to 10:00 must stay at index 1, since the up-next test
// picks it by position.
std::vector<ScheduleItem> morning() {
  auto running = classAt({.id = "math", .subject = "Math", .start = "2026-03-10T09:00:00", .end = "2026-03-10T10:00:00",
                          .room = "B12", .teacher = "Mr Roe"});
  running.dueTasks = 2;
  return {classAt({.id = "hist", .subject = "History", .start = "2026-03-10T08:00:00", .end = "2026-03-10T08:45:00",
                   .completed = true}),
          running,
          taskDue({.id = "essay", .title = "Essay", .subject = "English", .due = "2026-03-10T17:00:00"}),
          activityAt({.id = "chess", .subject = "Chess", .start = "2026-03-10T15:00:00", .end = "2026-03-10T16:00:00"})};
}

TEST(HomePageTimelineRow, TheEntryOnNowIsAHeroCardWithItsCountdownInBothThemes) {
  // The item times carry no offset and the clock is set from a local time, so the zone is pinned
  // to give the same result on every machine.
  ZonePin zone("Europe/Berlin");
  for (const auto theme : {PlannoraThemeEnum::light, PlannoraThemeEnum::dark}) {
    SCOPED_TRACE(theme == PlannoraThemeEnum::dark ? "dark" : "light");
    Taps taps;
    // 9:30 is halfway through the class from 9:00 to 10:00, hence the "30 min left" expected
    // below. Tester and taps are made anew for each theme, so the second pass does not see the
    // first one's taps.
    WidgetTester t(Size{393, 852}, DateTime::local(2026, 3, 10, 9, 30).microsecondsSinceEpoch());
    t.pumpWidget(timeline(theme, morning(), taps));
    EXPECT_EQ(t.count(find::text("ON NOW")), 1u);
    EXPECT_EQ(t.count(find::text("UP NEXT")), 0u) << "nothing is up next while something is on now";
    EXPECT_EQ(t.count(find::text("30 min left")), 1u);
    // The room shows because this is the hero card: a standard card would give the teacher, Mr
    // Roe, and leave B12 out.
    EXPECT_EQ(t.count(find::text("B12")), 1u);
    EXPECT_EQ(t.count(find::text("2 tasks due")), 1u);
    EXPECT_EQ(t.count(find::text("ACTIVITIES")), 1u);
    EXPECT_EQ(t.count(find::text("History")), 1u);
    // The role is read through the element's own context and compared with the drawn text, then
    // pinned to a literal for each theme. The first check alone would still pass if the role
    // itself took a wrong value.
    const Color title = HomeDashColors::of(t.element(find::text("Essay"))).title;
    EXPECT_EQ(t.textStyle(find::text("Essay")).color, title);
    EXPECT_EQ(title, theme == PlannoraThemeEnum::dark ? Color{0xFFE2E8F0} : Color{0xFF1E293B});
    EXPECT_DOUBLE_EQ(t.opacity(find::text("History")), 0.62) << "a completed entry is dimmed";

    t.tap(find::text("Math"));
    t.tap(find::text("Essay"));
    // The essay is the only task in the list, so there is a single TaskCompleteToggle, and its
    // icon is a point inside it to tap.
    t.tap(find::descendant(find::byType<TaskCompleteToggle>(), find::byType<Icon>()));
    t.pumpAndSettle();
    // The essay appears once in opened, from the tap on its title; the tick added nothing there.
    EXPECT_EQ(taps.opened, (std::vector<std::string>{"math", "essay"}));
    EXPECT_EQ(taps.ticked, std::vector<std::string>{"essay"});
  }
}

TEST(HomePageTimelineRow, BeforeTheFirstClassItIsUpNextAndCountsDown) {
  ZonePin zone("Europe/Berlin");
  Taps taps;
  WidgetTester t(Size{393, 852}, DateTime::local(2026, 3, 10, 7, 55).microsecondsSinceEpoch());
  // With the class alone in the list and the clock at 7:55, the start at 9:00 is 65 minutes away,
  // which reads as "1h 5m".
  t.pumpWidget(timeline(PlannoraThemeEnum::light, {morning()[1]}, taps));
  EXPECT_EQ(t.count(find::text("UP NEXT")), 1u);
  EXPECT_EQ(t.count(find::text("Starts in 1h 5m")), 1u);
}

TEST(HomePageDaySections, AttentionLegendAndWeekAheadPieces) {
  ZonePin zone("Europe/Berlin");
  WidgetTester t(Size{393, 852}, DateTime::local(2026, 3, 10, 9, 0).microsecondsSinceEpoch());
  std::vector<std::string> opened;
  int headerTaps = 0;
  // Due the day before the tester's clock, and flagged overdue explicitly in the fixture.
  const auto late = taskDue({.id = "late", .title = "Lab report", .subject = "Physics", .due = "2026-03-09T10:00:00", .overDue = true});
  t.pumpWidget(themed(
      PlannoraThemeEnum::light,
      Column{.children = {
                 HomePageSectionLabel{.label = "Needs attention", .dotColour = kHomeOverdue},
                 HomePageNeedsAttentionCard{.item = late, .onTap = [&](const ScheduleItem& i) { opened.push_back(i.id); }},
                 HomePageLegendBar{.classCount = 3, .classLabel = "Classes", .taskCount = 1, .examCount = 0},
                 HomePageDaySectionHeader{.title = "Tomorrow", .dateLabel = "Wed, Mar 11", .summary = "",
                                          .onTap = [&] { ++headerTaps; }},
                 HomePageDaySubHeader{.date = DateTime::local(2026, 3, 11), .count = 2},
                 HomePageNothingScheduled{},
                 HomePageDayRow{.item = examAt({.id = "bio", .subject = "Biology", .start = "2026-03-11T09:00:00",
                                                .end = "2026-03-11T10:00:00", .room = "Hall"}),
                                .onTap = [&](const ScheduleItem& i) { opened.push_back(i.id); }}}}));
  EXPECT_EQ(t.count(find::text("Overdue")), 1u);
  EXPECT_EQ(t.count(find::text("Lab report")), 1u);
  // The label is passed as "Classes" and expected in lower case after its count.
  EXPECT_EQ(t.count(find::text("3 classes")), 1u);
  EXPECT_EQ(t.count(find::text("1 task")), 1u) << "one of a kind reads in the singular, as the classes do";
  EXPECT_EQ(t.count(find::text("1 tasks")), 0u);
  // A count of zero stays in the legend and takes the plural.
  EXPECT_EQ(t.count(find::text("0 exams")), 1u);
  // The header was given an empty summary, and its spoken label has to say "nothing scheduled" in
  // its place.
  EXPECT_EQ(t.count(find::bySemanticsLabel("Tomorrow, Wed, Mar 11, nothing scheduled")), 1u);
  // The sub-header receives only a date; 11 March 2026 is a Wednesday, and weekday and day are
  // looked up as separate texts.
  EXPECT_EQ(t.count(find::text("Wednesday")), 1u);
  EXPECT_EQ(t.count(find::text("Mar 11")), 1u);
  EXPECT_EQ(t.count(find::text("Nothing scheduled")), 2u) << "the empty header's summary and the empty day";
  EXPECT_EQ(t.count(find::text("EXAM")), 1u);
  t.tap(find::text("Lab report"));
  t.tap(find::bySemanticsLabel("Tomorrow, Wed, Mar 11, nothing scheduled"));
  t.tap(find::text("Biology"));
  t.pumpAndSettle();
  // The order is that of the taps, and the header's tap between them reaches only its own counter.
  EXPECT_EQ(opened, (std::vector<std::string>{"late", "bio"}));
  EXPECT_EQ(headerTaps, 1);
}

TEST(HomePageDaySections, TheOverdueTaskTickIsAControlBesideTheCardsButtonNotInsideIt) {
  ZonePin zone("Europe/Berlin");
  WidgetTester t(Size{393, 852}, DateTime::local(2026, 3, 10, 9, 0).microsecondsSinceEpoch());
  std::vector<std::string> opened, ticked;
  const auto late = taskDue({.id = "late", .title = "Lab report", .subject = "Physics", .due = "2026-03-09T10:00:00", .overDue = true});
  t.pumpWidget(themed(PlannoraThemeEnum::light,
                      Column{.children = {HomePageNeedsAttentionCard{
                                 .item = late,
                                 .onTap = [&](const ScheduleItem& i) { opened.push_back(i.id); },
                                 .onToggle = [&](const ScheduleItem& i) { ticked.push_back(i.id); }}}}));
  // Found by the label that TaskCompleteToggle builds from the task's title, the way assistive
  // technology would name it.
  t.tap(find::bySemanticsLabel("Done: Lab report"));
  EXPECT_EQ(ticked, std::vector<std::string>{"late"});
  EXPECT_TRUE(opened.empty()) << "the tick does not open the task";
  // The card is tapped after the tick to show that opened was empty because of where the tap went,
  // not because the card ignores taps.
  t.tap(find::text("Lab report"));
  EXPECT_EQ(opened, std::vector<std::string>{"late"});

  const std::string html = ui::HtmlRenderer{}.render(*t.binding().rootRender(), {393, 852});
  // Has to stop the test on failure: without a checkbox in the markup the loop below could have
  // nothing to look at and would pass. The loop then checks the enclosing tags, because a control
  // nested in a button is not exposed as a control of its own.
  ASSERT_NE(html.find("role=\"checkbox\""), std::string::npos) << html;
  for (const std::string& holder : ui::tagsAround(html, "role=\"checkbox\""))
    EXPECT_EQ(holder.find("role=\"button\""), std::string::npos) << "the tick lies inside " << holder;
}

}  // namespace
}  // namespace home_page_timeline_row_test
}  // namespace plannora
