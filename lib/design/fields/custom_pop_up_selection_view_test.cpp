// The duration selector: its 22 durations, the hint while nothing is chosen, and the sheet that
// outlines the chosen duration and reports a tapped one.
#include "lib/design/fields/custom_pop_up_selection_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/container.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/surface_colours.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace custom_pop_up_selection_view_test {
namespace {

namespace find = ui::find;

TEST(CustomDurations, TwentyTwoFromFifteenToOneHundredTwentyMinutes) {
  const auto& durations = customDurations();
  ASSERT_EQ(durations.size(), 22u);
  // The first and last entries pin both ends of the range, and the second one pins the step of 5.
  EXPECT_EQ(durations.front(), (DurationOption{"15 minutes", 15, "15 minutes"}));
  EXPECT_EQ(durations[1].minutes, 20);
  EXPECT_EQ(durations.back(), (DurationOption{"120 minutes", 120, "120 minutes"}));
}

TEST(CustomPopUpSelectionView, HintThenTheSheetOfDurations) {
  std::vector<DurationOption> picked;
  ui::WidgetTester tester;
  // Pumping the same tester again with another selection updates the mounted tree, as a caller
  // does when it rebuilds the box. The callback only records the choice and does not close the
  // sheet.
  auto show = [&](DurationOption selected) {
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{
                          .key = "settings",
                          .child = CustomPopUpSelectionView{.selected = selected,
                                                            .items = customDurations(),
                                                            .hintText = "20 minutes",
                                                            .onChanged = [&](const DurationOption& d) { picked.push_back(d); },
                                                            .title = "Duration*",
                                                            .subtitle = "How long are your classes?",
                                                            .width = 160}}}}));
  };
  // An empty DurationOption has an empty title, so the box falls back to the hint at half opacity.
  show({});
  EXPECT_TRUE(tester.any(find::text("Duration*")));
  EXPECT_TRUE(tester.any(find::text("How long are your classes?")));
  EXPECT_EQ(tester.textStyle(find::text("20 minutes")).color, ui::Color{0xFF000000}.withOpacity(0.5));

  // Index 5 gives 15 + 5 * 5 minutes, and a title that is not empty is drawn at full opacity.
  show(customDurations()[5]);  // 40 minutes
  EXPECT_EQ(tester.textStyle(find::text("40 minutes")).color, ui::Color{0xFF000000});
  tester.tap(find::byKey(ui::ValueKey("popUpSelectionBox")));
  tester.pumpAndSettle();
  // The sheet opens at half height and nothing is scrolled here, so the check relies on the list
  // having built its rows up front.
  for (const auto& d : customDurations()) EXPECT_TRUE(tester.any(find::byKey(ui::ValueKey("duration-" + d.value)))) << d.value;
  // Reads the outline off the row's decoration. Dereferencing border is valid for unchosen rows
  // too, because they carry a transparent border rather than none; one side suffices since
  // Border::all sets the four alike.
  auto outline = [&](const std::string& value) {
    return tester.widget<ui::Container>(find::descendant(find::byKey(ui::ValueKey("duration-" + value)),
                                                         find::byType<ui::Container>()))
        .effectiveDecoration()
        .border->top.color;
  };
  EXPECT_EQ(outline("40 minutes"), ui::Colors::black);
  EXPECT_EQ(outline("45 minutes"), ui::Colors::transparent);
  // The tapped row differs from the selected 40 minutes, so the recorded value shows that the
  // row's own item is reported.
  tester.tap(find::byKey(ui::ValueKey("duration-25 minutes")));
  tester.pump();
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].minutes, 25);
}

// The sheet's handle and the chosen row's outline are the only marks on it that are not text: on
// the dark sheet they must not stay black. Black on the light sheet, white on the dark one, and
// either stands out from the sheet by far more than the 3 : 1 a control's outline needs.
TEST(CustomPopUpSelectionView, TheSheetsHandleAndOutlineShowInBothThemes) {
  struct Case {
    PlannoraThemeEnum theme;
    ui::Color sheet, ink;
  };
  // By the usual relative-luminance formula, black on the white sheet gives 21 : 1 and white on
  // the dark sheet about 15 : 1, while black on the dark sheet would give only about 1.4 : 1.
  const Case cases[] = {{PlannoraThemeEnum::light, ui::Color{0xFFFFFFFF}, ui::Colors::black},
                        {PlannoraThemeEnum::dark, ui::Color{0xFF1E2439}, ui::Colors::white}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme == PlannoraThemeEnum::dark ? "dark" : "light");
    // A fresh tester for each theme starts with no sheet open from the case before.
    ui::WidgetTester tester;
    tester.pumpWidget(testing::themed(
        c.theme, ui::Navigator{.pages = {ui::Page{.key = "settings",
                                                  .child = CustomPopUpSelectionView{.selected = customDurations()[1],
                                                                                    .items = customDurations(),
                                                                                    .title = "Duration*",
                                                                                    .width = 160}}}}));
    tester.tap(find::byKey(ui::ValueKey("popUpSelectionBox")));
    tester.pumpAndSettle();
    const ui::Finder handle = find::byKey(ui::ValueKey("popUpSheetHandle"));
    ASSERT_TRUE(tester.any(handle));
    // Checks the surface found behind the handle first, so that the contrast below is measured
    // against a background colour already confirmed.
    EXPECT_EQ(ui::opaqueSurfaceBehind(tester, handle), c.sheet);
    const ui::Color drawn = tester.widget<ui::Container>(handle).effectiveDecoration().color.value();
    EXPECT_EQ(drawn, c.ink);
    EXPECT_GE(ui::contrastRatio(drawn, c.sheet), 3.0);
    // customDurations()[1] is the 20 minutes row, so this row has the visible outline, which must
    // use the same ink as the handle.
    const ui::Finder chosen = find::descendant(find::byKey(ui::ValueKey("duration-20 minutes")), find::byType<ui::Container>());
    EXPECT_EQ(tester.widget<ui::Container>(chosen).effectiveDecoration().border->top.color, c.ink);
  }
}

}  // namespace
}  // namespace custom_pop_up_selection_view_test
}  // namespace plannora
