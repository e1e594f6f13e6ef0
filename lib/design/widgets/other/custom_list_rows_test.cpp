// The outlined list rows: the add button's two taps by its disabled flag and its icon, and the
// box item's label and arrow.
#include "lib/design/widgets/other/custom_list_rows.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/shared_color_groups.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {
namespace custom_list_rows_test {
namespace {

using namespace ui;

// Both icon checks look up this one glyph, so the presence test and the colour test are about the
// same icon.
const IconData kAdd{.codePoint = ui::material_icons::kAdd};

// Each case pumps a fresh tree, taps the label once and then checks which handler ran, how the
// icon is drawn and what accessibility is told.
TEST(CustomListAddButton, ATapGoesToTheDisabledHandlerWhileDisabled) {
  struct Case {
    const char* note;
    bool disabled, showIcon;
    const char* reported;
    // It doubles as the flag for the icon's presence: the checks below treat anything above 0 as
    // "an icon must be there".
    double iconOpacity;  // 0: no icon
  };
  const Case cases[] = {
      {"enabled", false, true, "tap", 1.0},
      {"disabled: the reason is asked for", true, true, "disabled", 0.3},
      {"enabled, no icon", false, false, "tap", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Both handlers write to one list, so comparing the whole list with a single entry also fails
    // when both run or one runs twice.
    std::vector<std::string> taps;
    WidgetTester t;
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                 Column{.children = {CustomListAddButton{.label = "Add New Term",
                                                                         .onTap = [&] { taps.push_back("tap"); },
                                                                         .onDisabledTap = [&] { taps.push_back("disabled"); },
                                                                         .showIcon = c.showIcon,
                                                                         .isDisabled = c.disabled}}}));
    t.tap(find::text("Add New Term"));
    t.pumpAndSettle();
    EXPECT_EQ(taps, std::vector<std::string>{c.reported});
    // A failed ASSERT leaves the test here, before the icon is looked up for its colour.
    ASSERT_EQ(t.any(find::byIcon(kAdd)), c.iconOpacity > 0);
    const Color secondary = NewDesignSystemColors::light().secondaryTextColor;
    // The label has 0.4 opacity in every case; only the icon's colour depends on isDisabled.
    EXPECT_EQ(t.textStyle(find::text("Add New Term")).color, secondary.withOpacity(0.4));
    if (c.iconOpacity > 0) {
      EXPECT_EQ(t.widget<Icon>(find::byIcon(kAdd)).color, c.disabled ? secondary.withOpacity(0.3) : secondary);
    }
    // Assistive technology hears "disabled" even though a tap still reaches onDisabledTap.
    EXPECT_EQ(t.enabled(find::bySemanticsLabel("Add New Term")), !c.disabled);
    EXPECT_EQ(t.getRect(find::bySemanticsLabel("Add New Term")).top, 5) << "5 above the box";
  }
}

TEST(CustomListBoxItem, ShowsTheLabelWithAnArrowAndReportsTaps) {
  int taps = 0;
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::dark,
                               Column{.children = {CustomListBoxItem{.label = "2025/26", .onTap = [&] { ++taps; }}}}));
  EXPECT_EQ(t.textStyle(find::text("2025/26")).color, Colors::white) << "the dark theme's text colour";
  EXPECT_EQ(t.widget<Text>(find::text("2025/26")).maxLines, 2);
  const Icon& arrow = t.widget<Icon>(find::byType<Icon>());
  EXPECT_EQ(arrow.size, 14);
  EXPECT_EQ(arrow.icon.codePoint, ui::material_icons::kArrowForwardIos);
  // The test screen is 393 wide; less the 1-pixel border and 13 of padding, the arrow should end
  // at 379.
  EXPECT_NEAR(t.getRect(find::byType<Icon>()).right(), 393 - 1 - 13, 0.5) << "at the end of the box, inside its border and padding";
  t.tap(find::text("2025/26"));
  t.pumpAndSettle();
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace custom_list_rows_test
}  // namespace plannora
