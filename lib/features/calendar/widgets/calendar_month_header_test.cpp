// The schedule view's month headers: every month has its picture in the asset bundle, and the
// header shows it with the month's name and year.
#include "lib/features/calendar/widgets/calendar_month_header.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/design/design_testing.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace calendar_month_header_test {
namespace {

using namespace ui;

TEST(CalendarMonthHeader, EveryMonthHasItsPictureInTheBundle) {
  for (int month = 1; month <= 12; ++month) {
    const std::string picture = calendarMonthPicture(DateTime::local(2026, month, 17));
    SCOPED_TRACE(picture);
    EXPECT_TRUE(picture.starts_with("assets/images/calendar_months/")) << picture;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PLANNORA_ASSETS_DIR).parent_path() / picture));
  }
  EXPECT_EQ(calendarMonthPicture(DateTime::local(2025, 3, 1)), "assets/images/calendar_months/March.png");
}

// The header as the schedule view builds it.
struct MonthHeader {
  Key key;
  DateTime month;
  Widget build(BuildContext& context) const {
    return calendarMonthHeader(context, {.date = month, .bounds = {0, 0, 393, 120}});
  }
};

TEST(CalendarMonthHeader, ShowsTheMonthsPictureWithItsNameAndYear) {
  WidgetTester tester;
  tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::dark,
      SizedBox{.width = 393, .height = 120, .child = MonthHeader{.month = DateTime::local(2025, 12, 1)}}));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("December 2025")));
  const Image& picture = tester.widget<Image>(find::byType<Image>());
  EXPECT_EQ(picture.source.path, "assets/images/calendar_months/December.png");
  EXPECT_EQ(picture.fit, BoxFit::cover);
}

}  // namespace
}  // namespace calendar_month_header_test
}  // namespace plannora
