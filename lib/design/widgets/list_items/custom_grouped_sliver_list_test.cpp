// The grouped lists' layouts by screen: on a phone the current list stacks rows 8 apart
// inside 18 at the sides and the past list separates them with dividers; on a tablet both lay
// rows in two columns (the current grid with 10 h / 10 w gaps, the past grid with none). Row
// texts are the design styles, scaled with the screen.
#include "lib/design/widgets/list_items/custom_grouped_sliver_list.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/list_items/pnr_dynamic_list_item_widget.h"
#include "lib/design/widgets/other/custom_dividers.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace custom_grouped_sliver_list_test {
namespace {

using namespace ui;

// The name is both id and title, so a test can find a row by its text.
ScheduleItem task(std::string name) {
  ScheduleItem item;
  item.id = name;
  item.entityType = ScheduleItemType::task;
  item.startTime = "2025-03-12T09:00:00";
  item.endTime = "2025-03-12T10:00:00";
  item.subject.name = "History";
  item.subject.color = "#FFA726";
  item.metaData.title = name;
  return item;
}

// Three entries are the fewest that show both gaps of a two-column grid: the second stands beside
// the first, the third below it. The callbacks stay empty because these tests only look at layout
// and text.
Widget grouped(ActivitiesTimeFilterEnums filter) {
  return testing::themed(PlannoraThemeEnum::light,
                         CustomScrollView{.slivers = {CustomGroupedSliverList{
                                              .params = {.filter = filter,
                                                         .groups = {{"This Week", {task("A"), task("B"), task("C")}}}}}}});
}

std::size_t dividers(WidgetTester& t) { return t.count(find::byType<CustomDivider2>()); }

// Measures the laid-out rows rather than the numbers handed to the widgets, so padding, dividers
// and grid cells are checked together for each pairing of screen and layout.
TEST(CustomGroupedSliverList, RowsByScreenAndFilter) {
  ZonePin zone("UTC");
  using F = ActivitiesTimeFilterEnums;
  struct Case {
    const char* note;
    Size screen;
    F filter;
    bool grid;
    double columnGap, rowGap;  // between the first row and its neighbours
    // For the group's three rows: 2 where dividers separate them, otherwise 0.
    std::size_t dividers;
  };
  // In the phone's past list the row gap of 1 is the divider's own thickness. The tablet's 10 is
  // what u.h(10) and u.w(10) must come to on that screen.
  const Case cases[] = {
      {"phone, current", {393, 852}, F::upcoming, false, 0, 8, 0},
      {"phone, past", {393, 852}, F::past, false, 0, 1, 2},
      {"tablet, current", {1024, 1366}, F::upcoming, true, 10, 10, 0},
      {"tablet, past", {1024, 1366}, F::past, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester t(c.screen);
    t.pumpWidget(grouped(c.filter));
    // Lets the 300 ms group fade finish before anything is measured.
    t.pumpAndSettle();
    EXPECT_EQ(t.any(find::byType<GridBox>()), c.grid);
    EXPECT_EQ(dividers(t), c.dividers);
    Rect a = t.getRect(find::byType<PNRDynamicListItemWidget>().at(0));
    Rect b = t.getRect(find::byType<PNRDynamicListItemWidget>().at(1));
    Rect third = t.getRect(find::byType<PNRDynamicListItemWidget>().at(2));
    // In the grid the second row is the neighbour to the right and the third starts the next line,
    // so the column gap is read from a to b and the row gap from a to third. In a column the
    // second row is simply the one below.
    if (c.grid) {
      EXPECT_NEAR(b.left - a.right(), c.columnGap, 1e-6);
      EXPECT_NEAR(third.top - a.bottom(), c.rowGap, 1e-6);
      // The cell's ratio reaches the row itself, so the row fills its cell.
      EXPECT_NEAR(a.width / a.height, 2.5, 1e-6);
    } else {
      EXPECT_NEAR(b.top - a.bottom(), c.rowGap, 1e-6) << "the gap or the divider";
      // Past rows start at the screen's edge; current rows are inset by a plain 18.
      EXPECT_NEAR(a.left, c.filter == F::past ? 0 : 18, 1e-6);
    }
    // Holds for upcoming and past, which arrive at the rows as given. The academic filters are
    // replaced on the way and would not pass this check.
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(t.widget<PNRDynamicListItemWidget>(find::byType<PNRDynamicListItemWidget>().at(i)).filter, c.filter);
    }
  }
}

// The expected size is worked out from each screen's scale, so the test follows the screen units
// instead of fixing one pixel size per device.
TEST(CustomGroupedSliverList, TextsAreTheDesignStylesScaledWithTheScreen) {
  ZonePin zone("UTC");
  struct Case {
    const char* note;
    Size screen;
  };
  const Case cases[] = {{"the design phone", {393, 852}}, {"a larger phone", {450, 960}}, {"a tablet", {1024, 1366}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The smaller of the two screen scales is expected for text, so a title of 15 becomes 15 times
    // that factor.
    const double scale = ScreenUnits::forScreen(c.screen).minScale();
    WidgetTester t(c.screen);
    t.pumpWidget(grouped(ActivitiesTimeFilterEnums::upcoming));
    t.pumpAndSettle();
    TextStyle title = t.textStyle(find::text("A"));
    EXPECT_NEAR(*title.fontSize, 15 * scale, 1e-9);
    EXPECT_EQ(title.fontWeight, FontWeight::w500);
    EXPECT_EQ(title.fontFamily, "Poppins");
    // Line height is a multiple of the font size, so it stays 1.5 on every screen while the size
    // changes.
    EXPECT_EQ(title.height, 1.5);
  }
}

}  // namespace
}  // namespace custom_grouped_sliver_list_test
}  // namespace plannora
