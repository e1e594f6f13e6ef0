// The two themes: which stored name picks which, what the toolkit theme and its input
// decorations hold, and how screens read the design colours through the accessors.
#include "lib/design/plannora_theme_style.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/plannora_color_theme_extension.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace plannora_theme_style_test {
namespace {

using ui::Brightness;
using ui::Color;

// The lookup is case-sensitive and falls back to light: "Dark" and "midnight" both give
// PlannoraThemeEnum::light, so a name saved with other casing silently loses the dark theme.
TEST(GetPlannoraTheme, MatchesStoredNamesExactly) {
  struct Case {
    const char* stored;
    PlannoraThemeEnum expected;
    // The brightness of the theme built for the name. Only "dark" expects a dark one; splash,
    // aura, fire and wave are separate enum values that still build a light theme.
    Brightness built;
  };
  const Case cases[] = {
      {"light", PlannoraThemeEnum::light, Brightness::light},
      {"dark", PlannoraThemeEnum::dark, Brightness::dark},
      {"splash", PlannoraThemeEnum::splash, Brightness::light},
      {"aura", PlannoraThemeEnum::aura, Brightness::light},
      {"fire", PlannoraThemeEnum::fire, Brightness::light},
      {"wave", PlannoraThemeEnum::wave, Brightness::light},
      {"Dark", PlannoraThemeEnum::light, Brightness::light},
      {"", PlannoraThemeEnum::light, Brightness::light},
      {"midnight", PlannoraThemeEnum::light, Brightness::light},
  };
  for (const Case& c : cases) {
    // The trace puts the stored text into a failure message, which otherwise would not tell which
    // row of the table failed.
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(getPlannoraTheme(c.stored), c.expected);
    EXPECT_EQ(PlannoraThemeStyle::getTheme(getPlannoraTheme(c.stored)).brightness, c.built);
  }
  // Round trip over the list of themes: the text from name() must parse back to the same value. A
  // theme whose name the lookup does not know would come back as light and fail here.
  for (PlannoraThemeEnum theme : kPlannoraThemes) EXPECT_EQ(getPlannoraTheme(name(theme)), theme);
}

TEST(PlannoraThemeStyle, BuildsTheToolkitThemeOfEachBrightness) {
  const ui::ThemeData light = PlannoraThemeStyle::lightTheme();
  const ui::ThemeData dark = PlannoraThemeStyle::darkTheme();
  EXPECT_EQ(light.scaffoldBackgroundColor, Color{0xFFF2F6F7});
  EXPECT_EQ(dark.scaffoldBackgroundColor, Color{0xFF1E2439});
  // The light theme leaves this flag unset while the dark one sets it to true, hence has_value()
  // here and a comparison with the value below.
  EXPECT_FALSE(light.useMaterial3.has_value());
  EXPECT_EQ(dark.useMaterial3, true);
  // The named font styles such as poppinsBold16 take their colour from labelSmall, so a change
  // here also shows in the FontUtilsEx test.
  EXPECT_EQ(light.textTheme.labelSmall->color, Color{0xFF202020});
  EXPECT_EQ(dark.textTheme.labelSmall->color, Color{0xFFFFFFFF});
  EXPECT_EQ(light.textTheme.bodyLarge->fontSize, 22);
  EXPECT_EQ(light.textTheme.bodyLarge->fontWeight, ui::FontWeight::w800);
  // Styles the theme does not define stay empty, so code that reads titleLarge has to check it
  // before dereferencing.
  EXPECT_FALSE(light.textTheme.titleLarge.has_value());

  EXPECT_EQ(light.colorScheme.tertiary, Color{0x3308F6FF});
  EXPECT_EQ(dark.colorScheme.primaryContainer, Color{0x335E7E8D});
  EXPECT_EQ(dark.colorScheme.onPrimary, Color{0xFF61CFFF});
  EXPECT_EQ(light.colorScheme.error, Color{0xFFFF2E70});
  EXPECT_EQ(dark.colorScheme.brightness, Brightness::dark);

  EXPECT_EQ(light.appBarTheme.iconColor, Color{0xFF000000});
  EXPECT_EQ(dark.appBarTheme.titleTextStyle->color, Color{0xFFFFFFFF});
  EXPECT_EQ(light.appBarTheme.titleTextStyle->fontSize, 17);
  EXPECT_EQ(light.appBarTheme.centerTitle, true);

  EXPECT_EQ(light.textSelectionTheme.selectionColor, Color{0x4C0093F4});
  EXPECT_EQ(dark.textSelectionTheme.selectionHandleColor, Color{0x4CFFFFFF});
  EXPECT_FALSE(dark.textSelectionTheme.cursorColor.has_value());

  // ASSERT stops the test on a null pointer, because the next line dereferences it. The comparison
  // is by value, so the theme is free to hold its own copy of the extension.
  ASSERT_NE(light.extension<PlannoraColorThemeExtension>(), nullptr);
  EXPECT_EQ(*light.extension<PlannoraColorThemeExtension>(), PlannoraColorThemeExtension::light());
  EXPECT_EQ(*dark.extension<PlannoraColorThemeExtension>(), PlannoraColorThemeExtension::dark());
}

// The fields checked on both sides are those that differ: the fill flag, the error font size (12
// against 11) and the label colour. The rest are read from the light decoration or, for the fill
// colour, the dark one.
TEST(PlannoraThemeStyle, InputDecorationsDifferOnlyWhereTheThemesDo) {
  const ui::InputDecoration light = PlannoraThemeStyle::inputDecorationTheme(Brightness::light).defaults;
  const ui::InputDecoration dark = PlannoraThemeStyle::inputDecorationTheme(Brightness::dark).defaults;
  EXPECT_EQ(light.filled, false);
  EXPECT_EQ(dark.filled, true);
  EXPECT_EQ(dark.fillColor, Color{0x33000000});
  EXPECT_EQ(light.errorStyle->fontSize, 12);
  EXPECT_EQ(dark.errorStyle->fontSize, 11);
  EXPECT_EQ(light.errorMaxLines, 2);
  EXPECT_EQ(light.labelStyle->color, Color{0x66000000});
  EXPECT_EQ(dark.labelStyle->color, Color{0x66FFFFFF});
  EXPECT_EQ(light.hintStyle->color, Color{0xFF8899B0});
  EXPECT_EQ(light.floatingLabelBehavior, ui::FloatingLabelBehavior::never);
  EXPECT_EQ(light.contentPadding, (ui::EdgeInsets{20, 15, 20, 15}));
  // The borders are optional and are dereferenced below, so their presence is asserted first. For
  // focusedErrorBorder presence is all that is checked.
  ASSERT_TRUE(light.enabledBorder && light.focusedBorder && light.errorBorder && light.focusedErrorBorder);
  EXPECT_EQ(light.enabledBorder->borderSide.color, Color{0xFFD8DDE6});
  EXPECT_EQ(light.enabledBorder->borderSide.width, 1.2);
  EXPECT_EQ(light.enabledBorder->borderRadius, ui::BorderRadius::circular(12));
  EXPECT_EQ(light.focusedBorder->borderSide.color, Color{0xFF0093F4});
  EXPECT_EQ(light.errorBorder->borderSide.color, Color{0x26FF2E70});
  EXPECT_FALSE(light.disabledBorder.has_value());
}

TEST(ThemeEx, ReadsTheGroupsOfTheAmbientTheme) {
  struct Read {
    Color text, sheet, scaffold, fieldFill, arrow;
    std::vector<Color> focus, breakRing;
  };
  // The accessors need a BuildContext, so each call builds a small widget tree under the given
  // theme and copies the colours out. The returned Read holds plain values and outlives the
  // tester.
  auto readIn = [](PlannoraThemeEnum theme) {
    Read r;
    ui::WidgetTester tester;
    // The callback writes to r by reference, which works because the build happens inside
    // pumpWidget, before r is returned.
    tester.pumpWidget(testing::themed(theme, testing::ContextProbe{.onBuild = [&](ui::BuildContext& c) {
      r.text = newDesignSystemColor(c).textColor;
      r.sheet = genericThemeData(c).bottomSheetColor;
      r.scaffold = scaffoldBackgroundColor(c);
      r.fieldFill = formFieldsThemeDataV3(c).fieldFillColor;
      r.arrow = profileScreenThemeData(c).arrowColor;
      r.focus = focusCircleColors(c);
      r.breakRing = breakCircleColors(c);
    }}));
    return r;
  };
  // Aura stands in for the light themes: it must read the same values as the light groups, for
  // example 0xFF202020 from NewDesignSystemColors::light().
  const Read light = readIn(PlannoraThemeEnum::aura);
  EXPECT_EQ(light.text, Color{0xFF202020});
  EXPECT_EQ(light.sheet, Color{0xFFFFFFFF});
  EXPECT_EQ(light.scaffold, Color{0xFFF2F6F7});
  EXPECT_EQ(light.fieldFill, Color{0xFFF5F5F7});
  EXPECT_EQ(light.arrow, Color{0xFF0F116C});
  EXPECT_EQ(light.focus, (std::vector{Color{0xFF0093F4}, Color{0xFF7BD2FA}}));
  EXPECT_EQ(light.breakRing, (std::vector{Color{0xFF3DE055}, Color{0xFFD4FAD8}}));

  const Read dark = readIn(PlannoraThemeEnum::dark);
  EXPECT_EQ(dark.text, Color{0xFFFFFFFF});
  // In the dark theme the sheet and the scaffold share one colour. Only the light half of the
  // test, with 0xFFFFFFFF against 0xFFF2F6F7, can tell the two accessors apart.
  EXPECT_EQ(dark.sheet, Color{0xFF1E2439});
  EXPECT_EQ(dark.scaffold, Color{0xFF1E2439});
  EXPECT_EQ(dark.fieldFill, Color{0xFF182238});
  EXPECT_EQ(dark.breakRing, (std::vector{Color{0xFF2D9107}, Color{0xFFC7D1CA}}));
}

// The probe is pumped without testing::themed, so the theme carries no extension and the accessor
// has to throw instead of returning some default colour.
TEST(ThemeEx, FailsClearlyOutsideTheAppTheme) {
  ui::WidgetTester tester;
  bool threw = false;
  tester.pumpWidget(testing::ContextProbe{.onBuild = [&](ui::BuildContext& c) {
    // The exception is caught inside the build callback so that it does not travel through the
    // toolkit's build, and the flag carries the result out.
    try {
      (void)newDesignSystemColor(c);
    } catch (const MissingThemeExtension&) {
      threw = true;
    }
  }});
  // The flag would also stay false if the probe were never built, so this proves that the callback
  // ran.
  EXPECT_TRUE(threw);
}

TEST(ThemeEx, FocusCircleColorsIsAFreshListEachCall) {
  ui::WidgetTester tester;
  std::vector<Color> first, second;
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, testing::ContextProbe{.onBuild = [&](ui::BuildContext& c) {
    first = focusCircleColors(c);
    first.push_back(Color{0xFF123456});
    second = focusCircleColors(c);
  }}));
  // The two colours of the theme plus the one appended. The second read below must still give just
  // the two.
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(second, (std::vector{Color{0xFF0093F4}, Color{0xFF7BD2FA}}));
}

}  // namespace
}  // namespace plannora_theme_style_test
}  // namespace plannora
