/*
 * Checks hex parsing, lightening, the palette's CSS output and the choice of colour scheme. The
 * table-driven tests name the failing row through SCOPED_TRACE. Lightened components are mostly
 * compared with EXPECT_DOUBLE_EQ, which allows for rounding in the last places.
 */
#include "widgets/common/widget_color.h"

#include <gtest/gtest.h>

namespace plannora::widgets {
namespace widget_color_test {
namespace {

TEST(WidgetColor, ReadsHexColours) {
  // The optional lets accepted and rejected text share one comparison, and keeps a colour read as
  // black distinct from no colour.
  const struct { const char* note; const char* text; std::optional<Color> expected; } rows[] = {
      {"blanks around, lower case, #", " \n#4a7bf7\t ", Color::rgb(74, 123, 247)},
      {"without #", "4A7BF7", Color::rgb(74, 123, 247)},
      {"three digits", "#FFF", std::nullopt},
      {"eight digits", "#FF4A7BF7", std::nullopt},
      {"empty", "", std::nullopt},
      {"six non-digits read as black", "ZZZZZZ", Color::rgb(0, 0, 0)},
      {"the scan stops at the first non-digit", "#12G456", Color::rgb(0, 0, 0x12)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(uiColorFromHex(row.text), row.expected);
  }
}

TEST(WidgetColor, Lighten) {
  const Color grey = lighten(Color::rgb(0, 0, 0), 0.28);
  EXPECT_DOUBLE_EQ(grey.red, 0.28);
  EXPECT_DOUBLE_EQ(grey.green, 0.28);
  EXPECT_DOUBLE_EQ(grey.blue, 0.28);
  // Exact equality holds here, since 1 + 0.28 * (1 - 1) involves no rounding.
  EXPECT_EQ(lighten(Color::rgb(255, 255, 255), 0.28), Color::rgb(255, 255, 255));
  const Color red = lighten(Color{1, 0, 0, 0.5}, 0.28);
  EXPECT_DOUBLE_EQ(red.red, 1);
  EXPECT_DOUBLE_EQ(red.green, 0.28);
  EXPECT_DOUBLE_EQ(red.alpha, 0.5);
}

TEST(WidgetColor, SubjectPairAndPalette) {
  EXPECT_EQ(subjectColorPair("#FF0000").light.css(), "#FF0000");
  // Green and blue rise from 0 to 0.28, and 0.28 * 255 = 71.4 rounds to 71, hexadecimal 47; red is
  // already full.
  EXPECT_EQ(subjectColorPair("#FF0000").dark.css(), "#FF4747");
  EXPECT_EQ(subjectColorPair(""), WidgetPalette::neutral());
  EXPECT_EQ(subjectColorPair("#12345"), WidgetPalette::neutral());
  EXPECT_EQ(WidgetPalette::textPrimary().in(ColorScheme::light).css(), "#1E2B3F");
  EXPECT_EQ(WidgetPalette::cardBackground().in(ColorScheme::dark).css(), "#16222F");
  EXPECT_EQ(WidgetPalette::success().in(ColorScheme::dark).css(), "#55CC9F");
}

TEST(WidgetColor, SchemeFollowsTheAppNotThePhone) {
  // The first two rows set appearance against theme to show that appearance wins. The rest fall
  // through to the theme, where only the exact text "dark" gives dark.
  const struct { const char* appearance; const char* theme; ColorScheme expected; } rows[] = {
      {"light", "dark", ColorScheme::light}, {"dark", "light", ColorScheme::dark},
      {"system", "dark", ColorScheme::dark}, {"system", "aura", ColorScheme::light},
      {"anything", "dark", ColorScheme::dark}, {"system", "Dark", ColorScheme::light},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.appearance) + "/" + row.theme);
    EXPECT_EQ(resolveWidgetColorScheme(row.appearance, row.theme), row.expected);
  }
}

}  // namespace
}  // namespace widget_color_test
}  // namespace plannora::widgets
