// The info mark: a tap shows its tip above it (240 wide at most, 16 from the edges), a tap on
// the mark again or anywhere else hides it.
#include "lib/features/parent/schedule/widgets/fw_info_tip.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace fw_info_tip_test {
namespace {

namespace find = ui::find;

// The taps run in one order on each screen: open, close by the mark, open again, close by a tap
// elsewhere. Each pump() lets the tree rebuild before it is searched.
TEST(FwInfoTip, ATapTogglesTheTipAndATapElsewhereHidesIt) {
  struct Case {
    const char* note;
    ui::Size screen;
    double width;
  };
  // The widths follow min(240, screen - 2 * 16): 393 leaves 361, so the cap of 240 holds, while
  // 250 leaves only 218.
  const Case cases[] = {{"a phone", {393, 852}, 240}, {"a narrow screen", {250, 600}, 218}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ui::WidgetTester t(c.screen);
    t.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "home",
                                         .child = ui::Center{.child = FwInfoTip{.label = "About ends early",
                                                                                .tip = "School finishes earlier than usual."}}}}}));
    t.tap(find::bySemanticsLabel("About ends early"));
    t.pump();
    // An ASSERT, since the measurements below need a bubble to be there.
    ASSERT_TRUE(t.any(find::text("School finishes earlier than usual.")));
    const ui::Rect bubble = t.getRect(find::byKey(ui::ValueKey<std::string>("fw_info_tip_bubble")));
    EXPECT_DOUBLE_EQ(bubble.width, c.width);
    // The 1e-9 allows for rounding in the position without hiding a real step over the margin.
    EXPECT_GE(bubble.left, 16 - 1e-9);
    EXPECT_LE(bubble.left + bubble.width, c.screen.width - 16 + 1e-9);
    EXPECT_LE(t.getRect(find::text("School finishes earlier than usual.")).bottom(),
              t.getRect(find::bySemanticsLabel("About ends early")).top) << "above the mark";
    t.tap(find::bySemanticsLabel("About ends early"));
    t.pump();
    EXPECT_FALSE(t.any(find::text("School finishes earlier than usual.")));
    t.tap(find::bySemanticsLabel("About ends early"));
    t.pump();
    // The corner lies outside both the centred mark and the bubble, which starts at least 16 from
    // the left.
    t.tapAt({5, 5});
    t.pump();
    EXPECT_FALSE(t.any(find::text("School finishes earlier than usual.")));
  }
}

}  // namespace
}  // namespace fw_info_tip_test
}  // namespace plannora
