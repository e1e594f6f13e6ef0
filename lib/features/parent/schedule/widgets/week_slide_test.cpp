// Changing the week by a fling: a quick one leftwards moves to the next week and its rows come
// in from the right (rightwards: the previous week, from the left); a slow one moves nothing.
// The slide runs on the manual clock.
#include "lib/features/parent/schedule/widgets/week_slide.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/parent/schedule/widgets/schedule_week_view.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace week_slide_test {
namespace {

using std::chrono::milliseconds;

TEST(ScheduleWeekView, AQuickFlingSlidesTheNextWeekInFromTheSideOfTravel) {
  ui::WidgetTester tester;
  ZonePin zone("UTC");
  ScheduleState s;
  s.isLoading = false;
  s.children = {{"Ann Lee", "", "a"}};
  s.selectedChildIds = {"a"};
  s.selectedDate = "2025-03-12";  // the week of Monday 10 March
  s.viewMode = ScheduleViewMode::week;
  std::vector<int> swipes;
  const auto show = [&] {
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                      ScheduleWeekView{.state = s, .onSwipe = [&](int steps) { swipes.push_back(steps); }}));
  };
  // What the screen does with a swipe: the cubit moves the date, the view is built again.
  const auto fling = [&](const char* on, double dx, double speed) {
    swipes.clear();
    tester.fling(ui::find::text(on), {dx, 0}, speed);
    for (int step : swipes) s.selectedDate = step > 0 ? "2025-03-19" : "2025-03-12";
    show();
  };
  show();
  const double mondayLeft = tester.getRect(ui::find::text("10")).left;

  fling("10", -120, 80);
  EXPECT_TRUE(swipes.empty()) << "80 units a second is no fling";
  tester.pump(milliseconds(100));
  EXPECT_DOUBLE_EQ(tester.getRect(ui::find::text("10")).left, mondayLeft) << "nothing moves";

  fling("10", -120, 600);
  EXPECT_EQ(swipes, std::vector<int>{1});
  EXPECT_FALSE(tester.any(ui::find::text("10")));
  tester.pump(milliseconds(100));
  const double midway = tester.getRect(ui::find::text("17")).left;
  EXPECT_GT(midway, mondayLeft + 20) << "coming in from the right";
  tester.pump(milliseconds(50));
  EXPECT_LT(tester.getRect(ui::find::text("17")).left, midway) << "and still moving left";
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(tester.getRect(ui::find::text("17")).left, mondayLeft);

  fling("17", 120, 600);
  EXPECT_EQ(swipes, std::vector<int>{-1});
  tester.pump(milliseconds(100));
  EXPECT_LT(tester.getRect(ui::find::text("10")).left, mondayLeft - 20) << "the week before comes from the left";
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(tester.getRect(ui::find::text("10")).left, mondayLeft);

  // The same week with new data is drawn in place.
  s.calendarEvents.push_back({});
  show();
  EXPECT_DOUBLE_EQ(tester.getRect(ui::find::text("10")).left, mondayLeft);
}

}  // namespace
}  // namespace week_slide_test
}  // namespace plannora
