// The design colour extension: both sets, the groups' values where light and dark differ, and
// the blend that animates a theme change.
#include "lib/design/plannora_color_theme_extension.h"

#include <gtest/gtest.h>

namespace plannora {
namespace plannora_color_theme_extension_test {
namespace {

using ui::Color;

TEST(PlannoraColorThemeExtension, LerpBlendsTimerColoursAndTakesGroupsWhole) {
  const auto dark = PlannoraColorThemeExtension::dark();
  const auto light = PlannoraColorThemeExtension::light();
  // Dark is the start and light the end, so a group that equals light's at the midpoint shows that
  // it was taken whole.
  const auto mid = dark.lerp(&light, 0.5);
  // #FF94FEFF -> #FF0093F4 at one half: each channel halfway, cut to a whole step.
  EXPECT_EQ(mid.timerFocusTextColor, Color::fromARGB(0xFF, (0x94 + 0x00) / 2, (0xFE + 0x93) / 2, (0xFF + 0xF4) / 2));
  // Red is (45 + 61) / 2 = 53 and blue (7 + 85) / 2 = 46. Green is (145 + 224) / 2 = 184.5, which
  // integer division cuts to 184, so the blend must cut as well and not round up.
  EXPECT_EQ(mid.breakCircleStartColor, Color::fromARGB(0xFF, (0x2D + 0x3D) / 2, (0x91 + 0xE0) / 2, (0x07 + 0x55) / 2));
  EXPECT_EQ(mid.focusCircleStartColor, Color{0xFF0093F4});  // equal on both sides
  // Four groups are sampled, from the shared, screen and V3 families, as the copy in lerp treats
  // all groups alike.
  EXPECT_EQ(mid.newDesignSystemColor, light.newDesignSystemColor);
  EXPECT_EQ(mid.formFieldsThemeDataV3, light.formFieldsThemeDataV3);
  EXPECT_EQ(mid.homeDashboardThemeDataV3, light.homeDashboardThemeDataV3);
  EXPECT_EQ(mid.calendarScreenThemeData, light.calendarScreenThemeData);

  // At t = 0 the expected value is the light set with dark's timer colours put back. The lambda
  // assigns six of the eight: the focus circle's start and end are equal in both sets, so light's
  // values already fit. If one of those two ever differs between the sets, it has to be added
  // here.
  EXPECT_EQ(dark.lerp(&light, 0), [&] {
    auto expected = light;
    expected.focusCircleBGColor = dark.focusCircleBGColor;
    expected.timerFocusTextColor = dark.timerFocusTextColor;
    expected.breakCircleStartColor = dark.breakCircleStartColor;
    expected.breakCircleEndColor = dark.breakCircleEndColor;
    expected.breakCircleBGColor = dark.breakCircleBGColor;
    expected.timerBreakTextColor = dark.timerBreakTextColor;
    return expected;
  }());
  // At t = 1 the timer colours have arrived too, so the whole extension equals the target.
  EXPECT_EQ(dark.lerp(&light, 1), light);
  // Without a target the receiver comes back unchanged, whatever t is.
  EXPECT_EQ(dark.lerp(nullptr, 0.5), dark);
}

TEST(PlannoraColorThemeExtension, GroupsCarryEachThemesValues) {
  const auto light = PlannoraColorThemeExtension::light();
  const auto dark = PlannoraColorThemeExtension::dark();
  // A row holds a label, the colours read from both sets, and the two literals they must equal.
  struct Case {
    const char* field;
    Color light, dark;
    Color lightExpected, darkExpected;
  };
  // The expected colours are written out instead of being read from the groups, so an accidental
  // edit of a group's value fails here. Full ARGB values are compared, alpha included: the light
  // dashboard card is 0xBD, 189/255 or about 74 % opaque, the dark one 0x99, 153/255 or 60 %. A
  // deliberate colour change must be made in both places.
  const Case cases[] = {
      {"generic primary button", light.genericThemeData.primaryButtonColor, dark.genericThemeData.primaryButtonColor,
       Color{0xFF005ED3}, Color{0xFF4B5061}},
      {"generic background (base)", light.genericThemeData.backgroundColor, dark.genericThemeData.backgroundColor,
       Color{0xFFF2F6F7}, Color{0xFF1E2439}},
      {"card", light.newDesignSystemColor.cardColor, dark.newDesignSystemColor.cardColor, Color{0xFFFFFFFF},
       Color{0xFF283153}},
      {"input text", light.newDesignSystemColor.inputTextColor, dark.newDesignSystemColor.inputTextColor,
       Color{0xFF000000}, Color{0xFFFFFFFF}},
      {"tab active", light.bottomNavBarThemeData.activeColor, dark.bottomNavBarThemeData.activeColor,
       Color{0xFF0093F4}, Color{0xFF4FC3F7}},
      {"subject accent", light.subjectThemeData.accentColor, dark.subjectThemeData.accentColor, Color{0xFF2196F3},
       Color{0xFF0093F4}},
      {"calendar background", light.calendarScreenThemeData.backgroundColor,
       dark.calendarScreenThemeData.backgroundColor, Color{0xFFF8FAFC}, Color{0xFF0C1425}},
      {"calendar text", light.calendarScreenThemeData.textColor, dark.calendarScreenThemeData.textColor,
       Color{0xFF1E2B3F}, Color{0xFFEAF1FB}},
      {"create picker fill", light.createScreenThemeData.pickerFillColor, dark.createScreenThemeData.pickerFillColor,
       Color{0xFFFFFFFF}, Color{0x33000000}},
      {"get-started subtitle", light.getStartedTheme.subtitleColor, dark.getStartedTheme.subtitleColor,
       Color{0xFF9E9E9E}, Color{0xFF1E2339}},
      {"V4 chip selected text", light.formFieldsThemeDataV3.viewType4SelectedTextColor,
       dark.formFieldsThemeDataV3.viewType4SelectedTextColor, Color{0xFF4A90E2}, Color{0xFF4DB8B0}},
      {"repeating row fill", light.formFieldsThemeDataV3.repeatingRowFillColor,
       dark.formFieldsThemeDataV3.repeatingRowFillColor, Color{0xFFF5F5F7}, Color{0x00000000}},
      {"menu card", light.menuTabThemeDataV3.cardColor, dark.menuTabThemeDataV3.cardColor, Color{0xFFFFFFFF},
       Color{0xFF172035}},
      {"holiday stepper fill", light.createHolidayScreenThemeDataV3.stepperFillColor,
       dark.createHolidayScreenThemeDataV3.stepperFillColor, Color{0xFFFFFFFF}, Color{0xFF0C1220}},
      {"dashboard card fill", light.homeDashboardThemeDataV3.cardFillColor,
       dark.homeDashboardThemeDataV3.cardFillColor, Color{0xBDFFFFFF}, Color{0x991E293B}},
  };
  for (const Case& c : cases) {
    // Adds the row's label to a failure message, since the expectations below are shared by all
    // rows.
    SCOPED_TRACE(c.field);
    // Each side has its own check, so a failure tells whether the light or the dark set is wrong,
    // and one does not hide the other.
    EXPECT_EQ(c.light, c.lightExpected);
    EXPECT_EQ(c.dark, c.darkExpected);
  }
  // Image paths and gradient lengths are not single colours and so do not fit the table.
  EXPECT_EQ(light.pomodoroTimerThemeData.backgroundImage, "assets/svgs/focusTimerBackground.svg");
  EXPECT_EQ(dark.pomodoroTimerThemeData.backgroundImage, "assets/svgs/focusTimerBackgroundDark.svg");
  // The two gradients differ in length, so code that walks one has to use its size and not a fixed
  // count.
  EXPECT_EQ(dark.homeDashboardThemeDataV3.backgroundGradient.size(), 3u);
  EXPECT_EQ(light.homeDashboardThemeDataV3.backgroundGradient.size(), 4u);
  // Compares the whole group, where the table looks only at its subtitle colour.
  EXPECT_NE(light.getStartedTheme, dark.getStartedTheme);
}

}  // namespace
}  // namespace plannora_color_theme_extension_test
}  // namespace plannora
