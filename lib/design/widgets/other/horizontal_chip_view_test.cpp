// The chip row: title and subtitle only when given, the selected chip by value, chip sizes and
// taps reporting the item.
#include "lib/design/widgets/other/horizontal_chip_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/model/records/choice_chip_base_model.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace horizontal_chip_view_test {
namespace {

using namespace ui;
using Day = ChoiceChipBaseModel<int>;

// Labels and values both differ from item to item, so a test can tell which of the two was
// compared or reported.
const std::vector<Day> kDays{{"Mon", 1}, {"Tue", 2}, {"Wed", 3}};

// The item's name is the label of the Semantics around each chip, and the descendant search goes
// from there to the ink well that holds the colours.
const CustomInkWell& chip(WidgetTester& t, const std::string& name) {
  return t.widget<CustomInkWell>(find::descendant(find::bySemanticsLabel(name), find::byType<CustomInkWell>()));
}

// Align puts the view at the top left, so the tests can compare positions with plain sums of
// paddings and gaps. The fixed parameter type lets callers pass just a braced list of fields.
Widget row(HorizontalChipView<Day> view) {
  return testing::themed(PlannoraThemeEnum::light, Align{.alignment = Alignment::topLeft(), .child = std::move(view)});
}

// The position of the first chip shows that a gap goes away together with its text.
TEST(HorizontalChipView, TitleAndSubtitleShowOnlyWhenGiven) {
  struct Case {
    const char* note;
    std::string title, subtitle;
  };
  const Case cases[] = {{"both", "First day of week", "Pick one"}, {"title only", "First day of week", ""},
                        {"subtitle only", "", "Pick one"},         {"neither", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester t;
    t.pumpWidget(row({.title = c.title, .subtitle = c.subtitle, .items = kDays}));
    EXPECT_EQ(t.any(find::text("First day of week")), !c.title.empty());
    EXPECT_EQ(t.any(find::text("Pick one")), !c.subtitle.empty());
    EXPECT_FALSE(t.any(find::text(""))) << "no empty text stands in for a missing one";
    // The chips follow 8 below the title and 14 below the subtitle.
    double gap = (c.title.empty() ? 0 : 8) + (c.subtitle.empty() ? 0 : 14);
    // Text heights are measured, not written down, so only the gaps are fixed: with both texts Mon
    // starts at their heights plus 8 + 14 = 22, with neither at 0.
    double above = 0;
    if (!c.title.empty()) above += t.getRect(find::text("First day of week")).height;
    if (!c.subtitle.empty()) above += t.getRect(find::text("Pick one")).height;
    EXPECT_NEAR(t.getRect(find::bySemanticsLabel("Mon")).top, above + gap, 0.01);
  }
}

// Follows the selection from item to tinted chip, and a tap from chip back to item.
TEST(HorizontalChipView, TheItemEqualToTheSelectionIsTintedAndTapsReportItems) {
  std::vector<int> taps;
  WidgetTester t;
  t.pumpWidget(row({.title = "Day",
                    .items = kDays,
                    .selectedItem = Day{"Tue", 2},
                    .onSelected = [&](const Day& d) { taps.push_back(d.value); },
                    .horizontalPadding = 20,
                    .spacing = 11}));
  // 0.1 * 255 = 25.5 rounds up to 26, hence the alpha 0x1A.
  EXPECT_EQ(chip(t, "Tue").color, (Color{0x1A0093F4}));
  EXPECT_EQ(chip(t, "Tue").borderColor, (Color{0xFF0093F4}));
  EXPECT_EQ(chip(t, "Mon").color, (Color{0xFFFFFFFF})) << "the card colour";
  EXPECT_FALSE(chip(t, "Mon").borderColor.has_value());
  EXPECT_EQ(t.textStyle(find::text("Mon")).color, (Color{0xFF0093F4}));
  const Rect mon = t.getRect(find::bySemanticsLabel("Mon")), tue = t.getRect(find::bySemanticsLabel("Tue"));
  EXPECT_EQ(mon.left, 20);
  EXPECT_EQ(mon.size(), (Size{60, 42}));
  // The second chip therefore starts at 20 + 60 + 11 = 91.
  EXPECT_NEAR(tue.left - mon.right(), 11, 0.01);
  EXPECT_EQ(t.getRect(find::text("Day")).left, 20) << "the title takes the side padding too";

  // Tue is already selected, yet its tap is reported as well. The values arrive in tap order, 3
  // for Wed and then 2 for Tue.
  t.tap(find::text("Wed"));
  t.tap(find::text("Tue"));
  t.pumpAndSettle();
  EXPECT_EQ(taps, (std::vector<int>{3, 2}));
}

// The selection shares its label with the second item but has value 9 instead of 2, so no item
// compares equal and the selected index stays empty. Matching by the displayed name would fail
// here.
TEST(HorizontalChipView, ASelectionWithTheSameLabelButAnotherValueSelectsNothing) {
  WidgetTester t;
  t.pumpWidget(row({.items = kDays, .selectedItem = Day{"Tue", 9}}));
  for (const Day& d : kDays) EXPECT_EQ(t.selected(find::bySemanticsLabel(d.label)), false) << d.label;
}

}  // namespace
}  // namespace horizontal_chip_view_test
}  // namespace plannora
