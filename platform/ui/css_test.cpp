// The CSS values descriptions are written with: numbers as a person writes them, colours as hex
// or rgba, and uniform borders and radii as one value.
#include "platform/ui/css.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/box_decoration.h"
#include "platform/ui/color.h"

namespace plannora::ui {
namespace css_test {
namespace {

// Values are rounded to three decimals and trailing zeros dropped, so 1.0 / 3 gives "0.333" and
// 0.0004 becomes a bare "0". The 1234567.25 row would fail with a formatter limited to six
// significant digits or one that switches to an exponent.
TEST(Css, NumbersAndLengths) {
  struct Case {
    double value;
    std::string num, px;
  };
  const Case cases[] = {
      {12, "12", "12px"},         {12.5, "12.5", "12.5px"},   {-3, "-3", "-3px"},
      {1.0 / 3, "0.333", "0.333px"}, {0.0004, "0", "0px"},     {1234567.25, "1234567.25", "1234567.25px"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(css::num(c.value), c.num);
    EXPECT_EQ(css::px(c.value), c.px);
  }
  EXPECT_EQ(css::px(INFINITY), "") << "not a length";
  // The initialiser is in left, top, right, bottom order while CSS starts at the top, so the
  // leading 1 comes out last.
  EXPECT_EQ(css::insets({1, 2, 3.5, 4}), "2px 3.5px 4px 1px");  // top right bottom left
}

TEST(Css, Colours) {
  struct Case {
    Color color;
    std::string css;
  };
  // Values are 0xAARRGGBB. Full alpha gives hex; otherwise alpha is divided by 255: 0x80 is 128 /
  // 255 = 0.502 and 0x1F is 31 / 255 = 0.122.
  const Case cases[] = {
      {Color{0xFF0093F4}, "#0093f4"},
      {Color{0x80000000}, "rgba(0,0,0,0.502)"},
      {Color{0x1F102030}, "rgba(16,32,48,0.122)"},
      {Color{0x00FFFFFF}, "rgba(255,255,255,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    EXPECT_EQ(c.color.css(), c.css);
  }
}

TEST(Css, UniformBordersAndRadiiAreOneValue) {
  std::vector<std::pair<std::string, std::string>> uniform, mixed;
  BoxDecoration{.border = Border::all(Color{0xFF000000}), .borderRadius = BorderRadius::circular(10)}.appendCss(uniform);
  EXPECT_EQ(uniform, (std::vector<std::pair<std::string, std::string>>{{"border", "1px solid #000000"},
                                                                       {"border-radius", "10px"}}));
  BoxDecoration{.border = Border{.top = BorderSide{.width = 2}}, .borderRadius = BorderRadius::onlyTop(8)}.appendCss(mixed);
  // Four border entries come before the radius. ASSERT stops the test here on a wrong size, so
  // mixed[4] is not read out of bounds.
  ASSERT_EQ(mixed.size(), 5u);
  EXPECT_EQ(mixed[0], (std::pair<std::string, std::string>{"border-top", "2px solid #000000"}));
  EXPECT_EQ(mixed[4], (std::pair<std::string, std::string>{"border-radius", "8px 8px 0px 0px"}));
}

}  // namespace
}  // namespace css_test
}  // namespace plannora::ui
