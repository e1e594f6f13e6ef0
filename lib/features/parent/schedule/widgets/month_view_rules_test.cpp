// The month grid: whole Monday-first weeks around the month, weekends marked, days of the
// neighbouring months apart; the panel's heading and a badge's words.
#include "lib/features/parent/schedule/widgets/month_view_rules.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace month_view_rules_test {
namespace {

TEST(MonthGrid, WholeWeeksFromMondayToSunday) {
  ZonePin zone("Europe/London");  // 31 March 2024 is a daylight-saving change
  struct Case {
    const char* date;
    std::size_t cells;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"2024-03-15", 35, "2024-02-26", "2024-03-31"},  // 1 March is a Friday
      {"2024-04-01", 35, "2024-04-01", "2024-05-05"},  // starts on a Monday
      {"2021-02-10", 28, "2021-02-01", "2021-02-28"},  // exactly four weeks
      {"2026-08-31", 42, "2026-07-27", "2026-09-06"},  // six rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const auto grid = monthGrid(c.date);
    ASSERT_EQ(grid.size(), c.cells);
    EXPECT_EQ(grid.front().date, c.first);
    EXPECT_EQ(grid.back().date, c.last);
    for (std::size_t i = 0; i < grid.size(); ++i) {
      EXPECT_EQ(grid[i].weekend, i % 7 >= 5) << grid[i].date;
      EXPECT_EQ(grid[i].inMonth, grid[i].date.substr(0, 7) == std::string(c.date).substr(0, 7)) << grid[i].date;
    }
  }
  const auto march = monthGrid("2024-03-15");
  EXPECT_EQ(march[4].dayNumber, 1);
  EXPECT_EQ(march[34].dayNumber, 31);
}

TEST(MonthGrid, PanelAndBadgeWords) {
  ui::WidgetTester t;  // now: Monday 10 March 2025
  ZonePin zone("UTC");
  EXPECT_EQ(monthPanelHeading("2024-03-05"), "Tuesday 5 March");
  EXPECT_EQ(monthPanelHeading("2025-03-10"), "Monday 10 March · Today");
  EXPECT_EQ(monthPanelHeading("soon"), "");
  ScheduleEventData e{.kind = EventType::holiday, .start = "2024-03-05T13:05:00", .end = "2024-03-05T14:30:00"};
  EXPECT_EQ(monthBadgeTag(e), "HOLIDAY");
  EXPECT_EQ(monthBadgeTimeRange(e), "1:05 to 2:30");
  e.end = "2024-03-05T12:00:00";  // ends before it starts: half an hour
  EXPECT_EQ(monthBadgeTimeRange(e), "1:05 to 1:35");
  e.kind = EventType::xtra;
  e.start = "";
  EXPECT_EQ(monthBadgeTag(e), "ACTIVITY");
  EXPECT_EQ(monthBadgeTimeRange(e), "");
  EXPECT_EQ(tasksDueLabel(1), "1 task due");
  EXPECT_EQ(tasksDueLabel(3), "3 tasks due");
}

}  // namespace
}  // namespace month_view_rules_test
}  // namespace plannora
