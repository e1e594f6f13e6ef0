// Entry rows as a user sees them in a list: the row for each kind, the task's tick apart from
// the row's tap, group headers with their counts, and the past list's dividers.
#include "lib/design/widgets/list_items/pnr_dynamic_list_item_widget.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/list_items/custom_grouped_sliver_list.h"
#include "lib/design/widgets/list_items/pnr_entry_rows.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/testing/markup_queries.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora {
namespace pnr_dynamic_list_item_widget_test {
namespace {

using namespace ui;

// Sets both title and name in the metadata, so that a row shows the text whichever of the two it
// reads. The span from 12 to 14 March lies after the tester's start on the 10th.
ScheduleItem entry(ScheduleItemType kind, std::string name) {
  ScheduleItem item;
  item.id = name;
  item.entityType = kind;
  item.startTime = "2025-03-12T09:00:00";
  item.endTime = "2025-03-14T17:00:00";
  item.subject.name = "Physics";
  item.subject.color = "#EF5350";
  item.metaData.title = name;
  item.metaData.name = name;
  return item;
}

// Ids in the order they were tapped, kept apart by callback, so a tap that reaches the wrong one
// shows up.
struct Taps {
  std::vector<std::string> rows, ticks;
};

// The callbacks hold a reference to taps, so it must outlive the widgets; the tests declare it
// before the tester.
Widget list(std::vector<ScheduleItem> items, Taps& taps, ActivitiesTimeFilterEnums filter = ActivitiesTimeFilterEnums::current) {
  return CustomScrollView{.slivers = {CustomGroupedSliverList{
                              .params = {.filter = filter,
                                         .groups = {{"Today", std::move(items)}},
                                         .onItemTap = [&taps](const ScheduleItem& i) { taps.rows.push_back(i.id); },
                                         .onTaskCheck = [&taps](const ScheduleItem& i) { taps.ticks.push_back(i.id); }}}}};
}

// Uses one task and one exam, so the row tap is checked on both paths: the task's own tap area and
// the ink well around other rows.
TEST(PNRDynamicListItemWidget, TheTickGoesToTaskCheckAndTheRowToItemTap) {
  ZonePin zone("UTC");
  Taps taps;
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, list({entry(ScheduleItemType::task, "Essay"), entry(ScheduleItemType::exam, "Finals")}, taps)));
  // Looks for the icon inside the task row, so an icon in the exam row cannot be hit instead.
  t.tap(find::descendant(find::byType<PNRTaskWidget>(), find::byType<Icon>()));
  t.pumpAndSettle();
  EXPECT_EQ(taps.ticks, std::vector<std::string>{"Essay"});
  // Checked before any row is tapped; a tick that also opened the task would already show here.
  EXPECT_TRUE(taps.rows.empty());
  t.tap(find::text("Essay"));
  t.tap(find::text("Finals"));
  t.pumpAndSettle();
  EXPECT_EQ(taps.rows, (std::vector<std::string>{"Essay", "Finals"}));
  // Still the one tick from before: tapping the task's text must not complete it.
  EXPECT_EQ(taps.ticks.size(), 1u);
  EXPECT_TRUE(t.any(find::text("Today \u00b7 2")));
}

// Checks the rendered HTML as well as the taps, because the nesting of button and checkbox matters
// to assistive technology and cannot be seen from the callbacks.
TEST(PNRDynamicListItemWidget, TheTaskTickIsACheckBoxBesideTheRowsButtonNotInsideIt) {
  ZonePin zone("UTC");
  Taps taps;
  ScheduleItem done = entry(ScheduleItemType::task, "Lab report");
  done.completed = true;
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, list({entry(ScheduleItemType::task, "Essay"), done}, taps)));
  const std::string html = HtmlRenderer{}.render(*t.binding().rootRender(), {393, 852});
  struct Case {
    const char* name;
    const char* checked;
  };
  // The label is the same "Done: " plus title for both tasks; only aria-checked tells an open task
  // from a completed one.
  for (const Case& c : {Case{"Done: Essay", "false"}, Case{"Done: Lab report", "true"}}) {
    SCOPED_TRACE(c.name);
    const std::string marker = std::string("aria-label=\"") + c.name + "\"";
    const auto at = html.find(marker);
    ASSERT_NE(at, std::string::npos) << html;
    // Cuts out the whole opening tag around the label: back to the last '<', on to the next '>',
    // with 1 added to include it. With '<' at 100 and '>' at 180 the length is 81.
    const std::string tick = html.substr(html.rfind('<', at), html.find('>', at) - html.rfind('<', at) + 1);
    EXPECT_NE(tick.find("role=\"checkbox\""), std::string::npos) << tick;
    EXPECT_NE(tick.find(std::string("aria-checked=\"") + c.checked + "\""), std::string::npos) << tick;
    // A tab index of 0 puts the tick in the keyboard's normal tab order.
    EXPECT_NE(tick.find("tabindex=\"0\""), std::string::npos) << tick;
    // No element around the tick may be a button, since a button must not contain another control.
    for (const std::string& holder : ui::tagsAround(html, marker))
      EXPECT_EQ(holder.find("role=\"button\""), std::string::npos) << "the tick lies inside " << holder;
  }
  // Each row stays a button of its own, read by its text.
  const auto essay = ui::tagsAround(html, ">Essay<");
  // One button among the tags around the title is enough; the other holders are plain layout.
  EXPECT_TRUE(std::any_of(essay.begin(), essay.end(), [](const std::string& tag) { return tag.find("role=\"button\"") != std::string::npos; }))
      << html;

  // The completed task is used here, which shows that its tick still answers. It is found by the
  // same label that the HTML carries.
  t.tap(find::bySemanticsLabel("Done: Lab report"));
  t.pumpAndSettle();
  EXPECT_EQ(taps.ticks, std::vector<std::string>{"Lab report"});
  EXPECT_TRUE(taps.rows.empty()) << "the tick does not open the task";
  t.tap(find::text("Lab report"));
  t.pumpAndSettle();
  EXPECT_EQ(taps.rows, std::vector<std::string>{"Lab report"});
}

// One entry of each listed kind in a single group, so the counts also show that no kind ends up in
// another's row.
TEST(PNRDynamicListItemWidget, EachKindGetsItsRow) {
  ZonePin zone("UTC");
  Taps taps;
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, list({entry(ScheduleItemType::subject, "Optics"), entry(ScheduleItemType::exam, "Finals"),
                     entry(ScheduleItemType::task, "Essay"), entry(ScheduleItemType::holiday, "Spring break"),
                     entry(ScheduleItemType::extras, "Chess club"), entry(ScheduleItemType::ics, "Assembly"),
                     entry(ScheduleItemType::none, "Nothing")},
                    taps)));
  EXPECT_EQ(t.count(find::byType<PNRSubjectItemWidget>()), 1u);
  EXPECT_EQ(t.count(find::byType<PNRStudyItemWidget>()), 1u);
  EXPECT_EQ(t.count(find::byType<PNRTaskWidget>()), 1u);
  // Two, because the holiday and the extra activity share this widget.
  EXPECT_EQ(t.count(find::byType<PNRHolidayWidget>()), 2u);
  EXPECT_EQ(t.count(find::byType<PNRStudyItemICalWidget>()), 1u);
  EXPECT_TRUE(t.any(find::text("EXAM")));
  EXPECT_FALSE(t.any(find::text("Nothing")));
  // Index 6 is the last entry, the one of kind none. Its list item still exists but builds an
  // empty box.
  EXPECT_EQ(t.getSize(find::byType<PNRDynamicListItemWidget>().at(6)).height, 0) << "an entry of kind none takes no space";
  // The header counts entries, not visible rows, so the empty one is included in the 7.
  EXPECT_TRUE(t.any(find::text("Today \u00b7 7")));
}

// Pumps the task row alone, without a list or callbacks, so the style comes from the row and the
// theme.
TEST(PNRTaskWidget, ACompletedTaskIsStruckThroughInTheSecondaryColour) {
  ZonePin zone("UTC");
  ScheduleItem done = entry(ScheduleItemType::task, "Essay");
  done.completed = true;
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, PNRTaskWidget{.item = done}));
  TextStyle title = t.textStyle(find::text("Essay"));
  EXPECT_EQ(title.decoration, TextDecoration::lineThrough);
  // The leading B2 is the alpha, so the title is a partly transparent dark grey.
  EXPECT_EQ(title.color, (Color{0xB2202020}));
  EXPECT_TRUE(t.any(find::textContaining(" \u00b7 Done")));
}

// Puts both kinds side by side with the same dates, so any difference comes from the kind alone.
TEST(PNRHolidayWidget, AnExtraActivityHasNoCountdownAndItsOwnColour) {
  ZonePin zone("UTC");
  WidgetTester t;  // now: 10 March 2025, before the holiday of the 12th
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, Column{.children = {PNRHolidayWidget{.item = entry(ScheduleItemType::holiday, "Spring break")},
                                   PNRHolidayWidget{.item = entry(ScheduleItemType::extras, "Chess club")}}}));
  EXPECT_TRUE(t.any(find::text("In 2 days")));
  // Neither title contains "day", so the single match is the holiday's countdown and the extra
  // activity has none.
  EXPECT_EQ(t.count(find::textContaining("day")), 1u);
  // at(1) is the extra activity, the second child; its first Container is the box that carries the
  // border.
  const Container& box = t.widget<Container>(find::descendant(find::byType<PNRHolidayWidget>().at(1), find::byType<Container>()).first());
  EXPECT_EQ(box.decoration->border->left.color, (Color{0xFF8A6FE0}));
}

TEST(GroupedSliverPastList, SeparatesRowsWithDividers) {
  ZonePin zone("UTC");
  Taps taps;
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, list({entry(ScheduleItemType::exam, "A"), entry(ScheduleItemType::exam, "B"), entry(ScheduleItemType::exam, "C")},
                    taps, ActivitiesTimeFilterEnums::past)));
  EXPECT_TRUE(t.any(find::byType<GroupedSliverPastList>()));
  // Finds dividers by look, a Container 1 high in the divider colour, so the test checks what is
  // drawn and not which widget type draws it.
  auto dividers = t.findAll(find::byWidgetPredicate("a past divider", [](const Widget& w) {
    const Container* c = w.as<Container>();
    return c && c->height == 1 && c->color == Color{0xFFEFF3F8};
  }));
  // Three rows have two gaps between them; a divider above the first or below the last would make
  // it more.
  EXPECT_EQ(dividers.size(), 2u);
  // The same tester gets a new tree each time. Both academic filters must switch from the past
  // list to the current one.
  for (auto filter : {ActivitiesTimeFilterEnums::academic, ActivitiesTimeFilterEnums::nonAcademic}) {
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light, list({entry(ScheduleItemType::exam, "A")}, taps, filter)));
    EXPECT_TRUE(t.any(find::byType<GroupedSliverCurrentList>()));
  }
}

}  // namespace
}  // namespace pnr_dynamic_list_item_widget_test
}  // namespace plannora
