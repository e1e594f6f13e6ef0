// Screen-scaled units on phones and tablets, the named text styles that use them, and the
// small helpers of the same vocabulary.
#include "lib/design/screen_units.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "lib/design/app_language.h"
#include "lib/design/design_testing.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/spacing.h"
#include "lib/design/study_prompts.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace screen_units_test {
namespace {

TEST(ScreenUnits, ScalesPhonesAndLeavesTabletsAlone) {
  struct Case {
    const char* note;
    ui::Size screen;
    // Expected results of w(12), h(45) and r(12). The last also serves for sp(12), since both
    // multiply by minScale().
    double w12, h45, r12;
    bool tablet;
  };
  // The 786 x 700 row gives a width factor of 2 and a height factor of about 0.82, so r(12) is
  // about 9.86 although w(12) is 24. The last two rows sit on either side of the tablet limit: 600
  // x 900 is the taller screen but has the shorter diagonal, so it still scales.
  const Case cases[] = {
      {"the design phone", {393, 852}, 12, 45, 12, false},
      {"twice as wide (a wide phone, diagonal about 1052): w doubles, r and sp follow the smaller ratio",
       {786, 700}, 24, 45 * 700 / 852.0, 12 * 700 / 852.0, false},
      {"a smaller phone", {375, 667}, 12 * 375 / 393.0, 45 * 667 / 852.0, 12 * 667 / 852.0, false},
      {"a tablet is its own design size", {834, 1194}, 12, 45, 12, true},
      {"660 x 885 (diagonal about 1104) is a tablet", {660, 885}, 12, 45, 12, true},
      {"600 x 900 (diagonal about 1082) is not", {600, 900}, 12 * 600 / 393.0, 45 * 900 / 852.0, 12 * 900 / 852.0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const ScreenUnits units = ScreenUnits::forScreen(c.screen);
    EXPECT_EQ(ScreenUnits::isTablet(c.screen), c.tablet);
    // The code divides before it multiplies, 12 * (375 / 393), while the table multiplies first.
    // The results can differ in the last bits, so exact equality would be too strict.
    EXPECT_DOUBLE_EQ(units.w(12), c.w12);
    EXPECT_DOUBLE_EQ(units.h(45), c.h45);
    EXPECT_DOUBLE_EQ(units.r(12), c.r12);
    EXPECT_DOUBLE_EQ(units.sp(12), c.r12);
  }
}

TEST(ScreenUnits, FollowsTheAmbientScreen) {
  ui::WidgetTester tester({786, 700});
  tester.pumpWidget(ui::Align{.child = ScaledSpace{.key = ui::ValueKey("gap"), .designWidth = 12, .designHeight = 10}});
  EXPECT_EQ(tester.getSize(ui::find::byKey(ui::ValueKey("gap"))), (ui::Size{24, 10 * 700 / 852.0}));
  // No new widget is pumped after the resize. The gap must rebuild by itself, through the
  // dependency on the MediaQuery that ScreenUnits::of sets up, and return to its design size on
  // the tablet.
  tester.setSurfaceSize({834, 1194});
  tester.pump();
  EXPECT_EQ(tester.getSize(ui::find::byKey(ui::ValueKey("gap"))), (ui::Size{12, 10}));
}

TEST(FontUtilsEx, TakesLabelSmallWithItsOwnSizeWeightAndHeight) {
  struct Read {
    ui::TextStyle bold16, regular12, bebas;
  };
  // Takes the screen size as well as the theme, because the styles draw their colour from the
  // theme and their font size from the screen units.
  auto readIn = [](PlannoraThemeEnum theme, ui::Size screen) {
    Read r;
    ui::WidgetTester tester(screen);
    tester.pumpWidget(testing::themed(theme, testing::ContextProbe{.onBuild = [&](ui::BuildContext& c) {
      r.bold16 = poppinsBold16(c);
      r.regular12 = poppinsRegular12(c);
      r.bebas = bebasNeueRegular28(c);
    }}));
    return r;
  };
  // On the design size both factors are 1, so the font sizes equal the numbers in the style names.
  const Read dark = readIn(PlannoraThemeEnum::dark, {393, 852});
  EXPECT_EQ(dark.bold16.fontFamily, "Poppins");
  EXPECT_EQ(dark.bold16.color, ui::Colors::white);
  EXPECT_EQ(dark.bold16.fontSize, 16);
  EXPECT_EQ(dark.bold16.fontWeight, ui::FontWeight::w700);
  EXPECT_EQ(dark.bold16.height, 1.2);
  EXPECT_EQ(dark.bold16.letterSpacing, 0);
  EXPECT_EQ(dark.bebas.fontFamily, "BebasNeue");
  EXPECT_EQ(dark.bebas.fontSize, 28);
  EXPECT_EQ(dark.bebas.fontWeight, ui::FontWeight::w400);

  const Read light = readIn(PlannoraThemeEnum::light, {393, 852});
  EXPECT_EQ(light.bold16.color, ui::Color{0xFF202020});
  EXPECT_EQ(light.regular12.fontWeight, ui::FontWeight::w400);
  EXPECT_EQ(light.regular12.fontSize, 12);

  const Read smallPhone = readIn(PlannoraThemeEnum::light, {393, 426});  // half the design height
  // The width factor is 1 and the height factor 426 / 852 = 0.5. Text follows the smaller one, so
  // 12 becomes 6.
  EXPECT_DOUBLE_EQ(*smallPhone.regular12.fontSize, 6);
}

TEST(Radii, SmoothCornersWhereAsked) {
  EXPECT_EQ(kRadiusAll(12), ui::BorderRadius::smoothCircular(12));
  const ui::BorderRadius top = kRadiusTopLeftRight(30);
  EXPECT_EQ(top.topLeft, ui::Radius::circular(30));
  EXPECT_EQ(top.topRight, ui::Radius::circular(30));
  // Corners the helper does not name stay at the zero radius.
  EXPECT_EQ(top.bottomLeft, ui::Radius{});
  EXPECT_TRUE(top.smooth);
  const ui::BorderRadius bottom = kRadiusBottomLeftRight(8);
  EXPECT_EQ(bottom.topLeft, ui::Radius{});
  EXPECT_EQ(bottom.bottomRight, ui::Radius::circular(8));
  // A second argument of 0 switches the smoothing off; left out, the corners are smooth as in the
  // first check.
  EXPECT_FALSE(kRadiusAll(12, 0).smooth);
  EXPECT_EQ(shadowButton.color, ui::Color{0x402196F3});
  EXPECT_EQ(shadowEmptyStateBubble.offset.dy, 6);
}

TEST(IsEightyPercentScrolled, TurnsTrueAtEightyPercentOfTheExtent) {
  ui::ScrollController controller;
  EXPECT_FALSE(isEightyPercentScrolled(controller));  // no scroll view yet
  ui::WidgetTester tester({393, 852});
  std::vector<ui::Widget> rows;
  // 852 of viewport + 1000 of maximum extent.
  rows.push_back(ui::SizedBox{.height = 1852});
  tester.pumpWidget(ui::ListView{.controller = &controller, .children = rows});
  // The offsets below only make sense for an extent of 1000, where 80 percent is 800, so a
  // different layout stops the test here.
  ASSERT_DOUBLE_EQ(controller.position().maxScrollExtent(), 1000);
  EXPECT_FALSE(isEightyPercentScrolled(controller));
  controller.jumpTo(799);
  EXPECT_FALSE(isEightyPercentScrolled(controller));
  // The limit is inclusive: 799 is still false and exactly 800 is true.
  controller.jumpTo(800);
  EXPECT_TRUE(isEightyPercentScrolled(controller));
}

// The match is case-sensitive and English is the fallback, so "AR" counts as English just like
// "de".
TEST(AppLanguage, ArabicOnlyForTheExactCode) {
  EXPECT_EQ(AppLanguage::fromLanguageCode("ar"), AppLanguage::arabic);
  EXPECT_EQ(AppLanguage::fromLanguageCode("AR"), AppLanguage::english);
  EXPECT_EQ(AppLanguage::fromLanguageCode("de"), AppLanguage::english);
  EXPECT_EQ(AppLanguage(AppLanguage::english).shortLabel(), "EN");
  EXPECT_EQ(AppLanguage(AppLanguage::arabic).locale(), "ar");
}

TEST(StudyPrompts, ThirtySuggestionsUnderOneKey) {
  // The parse throws on malformed JSON, so a broken literal fails the test at this point.
  const boost::json::value json = boost::json::parse(studyPromptsJson());
  ASSERT_EQ(json.as_object().size(), 1u);
  const boost::json::array& prompts = json.at("study_prompts").as_array();
  // Asserted before the list is indexed, so that a shorter list ends the test instead of being
  // read past its end.
  ASSERT_EQ(prompts.size(), 30u);
  EXPECT_EQ(prompts[0].as_string(), "Make a cup of tea or refill your water bottle. Staying hydrated is important!");
  EXPECT_EQ(prompts[2].as_string(), "Do 10 x jumping jacks, 10 x squats or 20 x sit-ups.");
}

}  // namespace
}  // namespace screen_units_test
}  // namespace plannora
