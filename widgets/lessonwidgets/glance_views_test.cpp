/*
 * Checks the view tree that glanceWidgetView builds, family by family, without rendering it. Most
 * tests build a snapshot, wrap it with entry(), and compare the texts in drawing order; faces,
 * colours and attributes are checked on single nodes found by kind. Because the comparison is
 * ordered and complete, adding or moving any text in a layout changes the expected lists.
 */
#include "widgets/lessonwidgets/glance_views.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"

namespace plannora::widgets {
namespace glance_views_test {
namespace {

// The name is derived from the id, so the expected texts show which rows were drawn and in what
// order.
GlanceItem row(std::string id, std::string time, bool isNow = false) {
  return {.id = id, .timeLabel = time, .subjectName = "Subject " + id, .subjectColorHex = "#4A7BF7", .isNow = isNow};
}

class GlanceViews : public ::testing::Test {
 protected:
  ZonePin zone_{"Europe/London"};
  // Dates every entry 09:00 on Monday 10 March 2025, which is where the "Mon 10" and "Monday 10
  // March" in the expectations come from.
  GlanceTimelineEntry entry(GlanceSnapshot s, GlanceDisplaySettings settings = {}) {
    return {DateTime::local(2025, 3, 10, 9), std::move(s), settings};
  }
};

TEST_F(GlanceViews, SmallShowsThreeRowsAndTheFooter) {
  // Five items against a cap of three: d and e must not appear, and the footer takes its 2 from
  // moreCount.
  GlanceSnapshot s{.items = {row("a", "Now", true), row("b", "10:00"), row("c", "11:00"), row("d", "12:00"),
                             row("e", "13:00")},
                   .moreCount = 2,
                   .overdueCount = 1};
  const auto view = glanceWidgetView(entry(s), WidgetFamily::small);
  EXPECT_EQ(texts(view), (std::vector<std::string>{"TODAY", "Mon 10", "Now", "Subject a", "10:00", "Subject b",
                                                   "11:00", "Subject c", "2 more · 1 overdue"}));
  // The footer's last run is the overdue part, the one drawn in the danger colour.
  const auto footer = findAll(view, "rich-text").back();
  EXPECT_EQ(styleOf(footer->children.back(), "color"), "#D93A2E");
  // Index 2 is the first row's time label, after "TODAY" and the date.
  const auto nowTime = findAll(view, "text")[2];
  EXPECT_EQ(attribute(*nowTime, "data-face"), "Poppins-Bold");
  EXPECT_EQ(styleOf(*nowTime, "color"), "#1E2B3F");
  s.moreCount = 0;
  s.overdueCount = 0;
  EXPECT_TRUE(findAll(glanceWidgetView(entry(s), WidgetFamily::small), "rich-text").empty());
  EXPECT_EQ(attribute(view, "data-url"), "https://plannora.app/#/?type=current_class_today_schedule");
}

TEST_F(GlanceViews, EmptyCardPerFamily) {
  // Columns without items: the same snapshot is empty for small yet has content for medium.
  const GlanceSnapshot s{.columns = {{.id = "due", .label = "DUE", .value = "0 tasks", .sub = "On track"}}};
  EXPECT_EQ(texts(glanceWidgetView(entry(s), WidgetFamily::small)),
            (std::vector<std::string>{"TODAY", "Mon 10", "Nothing left today."}));
  EXPECT_EQ(texts(glanceWidgetView(entry(s), WidgetFamily::medium)),
            (std::vector<std::string>{"TODAY", "Monday 10 March", "DUE", "0 tasks", "On track"}));
}

TEST_F(GlanceViews, MediumDueColumnRelabelledInDanger) {
  GlanceSnapshot s{.columns = {{.id = "now", .label = "NOW", .value = "Maths", .sub = "until 10:00"},
                               {.id = "due", .label = "DUE", .value = "2 tasks", .sub = "On track"}},
                   .pendingDeadlines = std::vector<std::string>{"2025-03-10T08:00:00"}};
  // The 08:00 deadline has passed by 09:00, so 0 + 1 gives "1 overdue" in place of "On track". The
  // due column starts without the danger flag, so the weight and colour checked below come from
  // the relabelling.
  const auto view = glanceWidgetView(entry(relabelOverdue(s, DateTime::local(2025, 3, 10, 9))), WidgetFamily::medium);
  EXPECT_EQ(texts(view), (std::vector<std::string>{"TODAY", "Monday 10 March", "NOW", "Maths", "until 10:00", "DUE",
                                                   "2 tasks", "1 overdue"}));
  const auto sub = findAll(view, "text").back();
  EXPECT_EQ(attribute(*sub, "data-face"), "Poppins-SemiBold");
  EXPECT_EQ(styleOf(*sub, "color"), "#D93A2E");
}

TEST_F(GlanceViews, LargeRowsMoreLineAndFooter) {
  GlanceSnapshot s{.items = {row("a", "09:00"), row("b", "10:00")}, .moreCount = 4, .footerNote = "Maths test Friday"};
  // With no largeItems the rows come from items, and the moreCount of 4 must leave no trace.
  auto large = texts(glanceWidgetView(entry(s), WidgetFamily::large));
  EXPECT_EQ(large, (std::vector<std::string>{"TODAY", "Monday 10 March", "09:00", "Subject a", "10:00", "Subject b",
                                             "Maths test Friday"}));
  s.largeItems = {row("x", "Now", true)};
  s.largeItems[0].pillText = "Now";
  s.largeItems[0].subText = "B12 · ";
  s.largeItems[0].subDangerText = "Essay overdue";
  s.largeMoreCount = 3;
  large = texts(glanceWidgetView(entry(s), WidgetFamily::large));
  // "Now" appears twice, once as time label and once as pill. Rows a and b are gone because
  // largeItems takes the place of items.
  EXPECT_EQ(large, (std::vector<std::string>{"TODAY", "Monday 10 March", "Now", "Subject x", "Now",
                                             "B12 · Essay overdue", "+3 more", "Maths test Friday"}));
}

TEST_F(GlanceViews, SchemeFromTheAppSettings) {
  const GlanceSnapshot s{.items = {row("a", "09:00")}};
  // An explicit appearance outranks the app theme; with "system" the theme decides, and "aura"
  // draws the white card.
  EXPECT_EQ(styleOf(glanceWidgetView(entry(s, {"dark", "light"}), WidgetFamily::small), "background"), "#16222F");
  EXPECT_EQ(styleOf(glanceWidgetView(entry(s, {"system", "aura"}), WidgetFamily::small), "background"), "#FFFFFF");
}

}  // namespace
}  // namespace glance_views_test
}  // namespace plannora::widgets
