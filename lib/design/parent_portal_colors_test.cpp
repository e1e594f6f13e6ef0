// The parent portal's colours: both themes carry the one default set, a theme without it
// still answers with that set, and the student palettes cycle by position.
#include "lib/design/parent_portal_colors.h"

#include <gtest/gtest.h>

#include <set>

#include "lib/design/design_testing.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/theme.h"

namespace plannora {
namespace parent_portal_colors_test {
namespace {

using ui::Color;

TEST(ParentPortalColors, HasSixtyNineNamedColours) {
  // kCount counts the entries of the macro list, while the size measures the struct itself. A
  // field written by hand beside the list would leave the count at 69 but enlarge the struct, so
  // the second check fails.
  EXPECT_EQ(ParentPortalColors::kCount, 69u);
  EXPECT_EQ(sizeof(ParentPortalColors), 69 * sizeof(Color)) << "every field is one named colour";
}

TEST(ParentPortalColors, BothThemesCarryTheDefaultSet) {
  // wave represents the values other than dark, which getTheme all sends to the light theme.
  for (PlannoraThemeEnum theme : {PlannoraThemeEnum::light, PlannoraThemeEnum::dark, PlannoraThemeEnum::wave}) {
    SCOPED_TRACE(name(theme));
    const ui::ThemeData built = PlannoraThemeStyle::getTheme(theme);
    const ParentPortalColors* carried = built.extension<ParentPortalColors>();
    // Must be an ASSERT: it ends the test before the next line dereferences a null pointer.
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(*carried, ParentPortalColors::defaults());
  }
}

TEST(ParentPortalColors, AccessorReadsTheThemeOrFallsBackToTheDefaultSet) {
  ParentPortalColors custom;
  // Ink is the only colour changed, so reading ink alone tells which set the accessor returned.
  custom.ink = Color{0xFF000001};
  ui::ThemeData withCustom = PlannoraThemeStyle::getTheme(PlannoraThemeEnum::light);
  withCustom.setExtension(custom);
  struct Case {
    const char* note;
    ui::ThemeData theme;
    Color expectedInk;
  };
  // The first and third cases expect the same ink by different routes: the dark theme carries the
  // default set, while the bare theme has no extension and takes the fallback.
  const Case cases[] = {
      {"the app's theme", PlannoraThemeStyle::getTheme(PlannoraThemeEnum::dark), Color{0xFF15264A}},
      {"a theme with its own set", withCustom, Color{0xFF000001}},
      {"a bare toolkit theme", ui::ThemeData{}, Color{0xFF15264A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Declared before the tester, so it outlives the widget whose callback writes to it by
    // reference.
    Color ink;
    ui::WidgetTester tester;
    tester.pumpWidget(ui::Theme{.data = c.theme, .child = testing::ContextProbe{.onBuild = [&](ui::BuildContext& context) {
                                                   ink = parentPortalColors(context).ink;
                                                 }}});
    EXPECT_EQ(ink, c.expectedInk);
  }
}

TEST(ParentPortalColors, StudentPalettesCycleBySix) {
  const ParentPortalColors& colors = ParentPortalColors::defaults();
  std::set<std::uint32_t> backgrounds;
  // The set drops duplicates, so six entries remain only if no two palettes share a background.
  for (std::size_t i = 0; i < 6; ++i) backgrounds.insert(colors.studentPalette(i).background.value);
  EXPECT_EQ(backgrounds.size(), 6u) << "six distinct palettes";
  EXPECT_EQ(colors.studentPalette(0), colors.studentPalette(6));
  // 7 % 6 is 1, so both calls take the same case.
  EXPECT_EQ(colors.studentPalette(7), colors.studentPalette(1));
  EXPECT_EQ(colors.studentPalette(0).ink, Color{0xFF2E579A});
  EXPECT_EQ(colors.studentPalette(5).dot, Color{0xFFA07840});
}

}  // namespace
}  // namespace parent_portal_colors_test
}  // namespace plannora
