// The repeat panel as a student uses it: weekday chips in the user's week, the monthly day
// grid that opens from its header and reads back as "The 22nd of every month", and switching
// repeat types without losing what was chosen.
#include "lib/features/editors/widgets/repeat_setting_content.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/editors/task_form_rules.h"
#include "platform/ui/form.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace repeat_setting_content_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Plays the host's part: it owns the cubit, shows the panel inside a form and closes the cubit at
// the end. Tests act through taps on visible text and then read either the cubit's state or the
// tree.
struct Panel {
  ui::WidgetTester tester;  // the clock reads 2025-03-10
  std::shared_ptr<RepeatSettingBottomSheetCubit> cubit = std::make_shared<RepeatSettingBottomSheetCubit>();

  explicit Panel(DayOfWeekEnum firstDay = DayOfWeekEnum::mon) {
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::SingleChildScrollView{.child = ui::Form{.child = RepeatSettingContent{.cubit = cubit, .firstDayOfWeek = firstDay}}}));
    tester.pump();
  }
  ~Panel() {
    // The panel leaves the tree before the cubit closes, so no builder is still listening to it at
    // that point.
    tester.pumpWidget(ui::SizedBox{});
    cubit->close();
  }
  void tapText(const std::string& text) {
    tester.tap(find::text(text).first());
    tester.pump();
    // Longer than the 300 ms of the grid's animations, so they have finished before the next
    // check.
    tester.pump(400ms);
  }
};

TEST(RepeatSettingContent, WeekdayChipsStartOnTheUsersFirstDay) {
  Panel monday;
  monday.tapText("Weekly");
  EXPECT_LT(monday.tester.getCenter(find::text("M")).dx, monday.tester.getCenter(find::text("W")).dx);
  Panel sunday(DayOfWeekEnum::sun);
  sunday.tapText("Weekly");
  // S stands for two days. From Sunday the row reads S M T W T F S, so the first S is left of M;
  // from Monday it would be to the right.
  EXPECT_LT(sunday.tester.getCenter(find::text("S").first()).dx, sunday.tester.getCenter(find::text("M")).dx);
}

TEST(RepeatSettingContent, WeekdaysKeepThePickingOrderAndSurviveATypeSwitch) {
  Panel p;
  p.tapText("Weekly");
  p.tapText("F");
  p.tapText("M");
  p.tapText("F");
  // Each tap toggles: F gives Friday, M gives Friday and Monday, the second F leaves Monday, and
  // the third puts Friday back at the end.
  p.tapText("F");
  EXPECT_EQ(dayWires(p.cubit->state().selectedRepeatDay), (std::vector<std::string>{"MON", "FRI"}));
  p.tapText("Daily");
  EXPECT_FALSE(p.tester.any(find::text("REPEAT ON")));
  p.tapText("Weekly");
  EXPECT_EQ(dayWires(p.cubit->state().selectedRepeatDay), (std::vector<std::string>{"MON", "FRI"}));
}

TEST(RepeatSettingContent, TheMonthGridOpensFromItsHeaderAndPicksADay) {
  Panel p;
  p.tapText("Monthly");
  // The clock's date is the 10th.
  EXPECT_TRUE(p.tester.any(find::text("The 10th of every month"))) << "today's day to start with";
  EXPECT_FALSE(p.tester.any(find::text("31"))) << "the grid starts closed";
  p.tapText("The 10th of every month");
  EXPECT_TRUE(p.tester.any(find::text("31")));
  p.tapText("22");
  EXPECT_EQ(p.cubit->state().selectedMonthDay, 22);
  EXPECT_TRUE(p.tester.any(find::text("The 22nd of every month")));
  // Picking a day did not close the grid, so this header tap closes it.
  p.tapText("The 22nd of every month");
  EXPECT_FALSE(p.tester.any(find::text("31")));
}

}  // namespace
}  // namespace repeat_setting_content_test
}  // namespace plannora
