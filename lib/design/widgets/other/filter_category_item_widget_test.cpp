// The calendar filter row, selected and not, in both themes' colours, and its tap.
#include "lib/design/widgets/other/filter_category_item_widget.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/container.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {
namespace filter_category_item_widget_test {
namespace {

using namespace ui;

// Builds the row in a fresh tester for each pairing of theme and selection, reads the colours from
// the built widgets, then measures where the title starts and taps it.
TEST(FilterCategoryItemWidget, SelectionTintsTheRowAndFillsTheCircle) {
  struct Case {
    const char* note;
    PlannoraThemeEnum theme;
    bool selected;
    Color titleColor;
    // nullopt means the ink well must be given no colour at all, which is stricter than a
    // transparent one.
    std::optional<Color> fill, border;
  };
  // The alpha byte carries the opacity: 0.08 * 255 = 20.4 gives 0x14, and 0.35 * 255 = 89.25 gives
  // 0x59.
  const Case cases[] = {
      {"selected, light", PlannoraThemeEnum::light, true, Color{0xFF1E2B3F}, Color{0x140093F4}, Color{0x590093F4}},
      {"not selected, light", PlannoraThemeEnum::light, false, Color{0xFF1E2B3F}, std::nullopt, std::nullopt},
      {"selected, dark", PlannoraThemeEnum::dark, true, Color{0xFFEAF1FB}, Color{0x140093F4}, Color{0x590093F4}},
      {"not selected, dark", PlannoraThemeEnum::dark, false, Color{0xFFEAF1FB}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Declared before the tester, so the counter outlives the widgets whose onTap refers to it.
    int taps = 0;
    WidgetTester t;
    t.pumpWidget(testing::themed(c.theme, Align{.alignment = Alignment::topLeft(),
                                                .child = SizedBox{.width = 300,
                                                                  .child = FilterCategoryItemWidget{.onTap = [&] { ++taps; },
                                                                                                    .isSelected = c.selected,
                                                                                                    .color = Color{0xFF5C6BC0},
                                                                                                    .title = "Mathematics"}}}));
    const CustomInkWell& row = t.widget<CustomInkWell>(find::byType<CustomInkWell>());
    EXPECT_EQ(row.color, c.fill);
    EXPECT_EQ(row.borderColor, c.border);
    EXPECT_EQ(t.textStyle(find::text("Mathematics")).color, c.titleColor);
    // Comparing with the flag also proves that the mark is absent from an unselected row.
    EXPECT_EQ(t.any(find::byIcon(IconData{.codePoint = ui::material_icons::kCheck})), c.selected) << "the check mark";
    if (!c.selected) {
      // The swatch has no border and an unselected row has no border colour, so the circle alone
      // should match.
      const Color ring = c.theme == PlannoraThemeEnum::dark ? Color{0xFF5F708C} : Color{0xFF9AA6B8};
      const auto& circles = t.findAll(find::byWidgetPredicate("the ring", [&](const Widget& w) {
        const Container* box = w.as<Container>();
        return box && box->decoration && box->decoration->border && box->decoration->border->top.color == ring;
      }));
      EXPECT_EQ(circles.size(), 1u);
    }
    // Swatch, title and circle, 14 apart, inside the padding (and the selected row's border).
    const Rect title = t.getRect(find::text("Mathematics"));
    // The selected row's border pushes its content in by 1: 1 + 11.67 + 26 + 14 = 52.67, against
    // 51.67 when not selected.
    EXPECT_NEAR(title.left, (c.selected ? 1 : 0) + 11.67 + 26 + 14, 0.01);
    // The tap lands on the title, which shows that the ink well catches taps on its children.
    t.tap(find::text("Mathematics"));
    t.pumpAndSettle();
    EXPECT_EQ(taps, 1);
  }
}

}  // namespace
}  // namespace filter_category_item_widget_test
}  // namespace plannora
