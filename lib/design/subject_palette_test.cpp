// The subject palette: which colour a new subject gets, the stable pick for a text, the
// palette test, and the colour drawn in each theme (pairs and the lightness lift).
#include "lib/design/subject_palette.h"

#include <gtest/gtest.h>

#include "lib/design/schedule_item_colour.h"

namespace plannora {
namespace subject_palette_test {
namespace {

using ui::Brightness;
using ui::Color;

// Covers both stages of the choice: the search for a free colour in palette order, and the
// fallback by list size once none is free.
TEST(NextSubjectColour, FirstUnusedPaletteColourThenCountModuloTwelve) {
  std::vector<std::string> all(kSubjectPalette.begin(), kSubjectPalette.end());
  std::vector<std::string> thirteen = all;
  // Repeating a colour leaves the set of used colours at twelve but makes the list thirteen long,
  // so the fallback index moves to 13 mod 12 = 1.
  thirteen.push_back("#FF7A59");
  struct Case {
    const char* note;
    std::vector<std::string> used;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing used", {}, "#FF7A59"},
      {"the first used, written in lower case", {"#ff7a59"}, "#FF5A7A"},
      {"a colour outside the palette blocks nothing", {"#123456"}, "#FF7A59"},
      {"a gap in the middle is filled first", {"#FF7A59", "#FF5A7A", "#C062D6"}, "#EC5FA3"},
      {"all twelve used once: index 12 mod 12", all, "#FF7A59"},
      {"thirteen used (one repeated): index 1", thirteen, "#FF5A7A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(nextSubjectColour(c.used), c.expected);
  }
}

// Expected colours are worked out by hand from the hash, so a change to the multiplier, the UTF-16
// conversion or the palette order shows up here.
TEST(StableSubjectColour, HashOfTheTextPicksAPaletteColour) {
  EXPECT_EQ(stableSubjectColour(""), "#FF7A59");
  EXPECT_EQ(stableSubjectColour("A"), "#5C6BC0");  // 65 mod 12 = 5
  // "AB": 65 * 31 + 66 = 2081, mod 12 = 5.
  EXPECT_EQ(stableSubjectColour("AB"), "#5C6BC0");
  // A long key keeps only 31 bits at each step and stays stable.
  const std::string longKey(200, 'z');
  // No colour is worked out for the long key; the checks are that two calls agree and that the
  // result lies in the palette.
  EXPECT_EQ(stableSubjectColour(longKey), stableSubjectColour(longKey));
  EXPECT_TRUE(isPaletteColour(stableSubjectColour(longKey)));
  // "é" is one UTF-16 unit (233): 233 mod 12 = 5; "😀" is two (55357, 56832):
  // (55357 * 31 + 56832) mod 12 = 1772899 mod 12 = 7.
  EXPECT_EQ(stableSubjectColour("é"), "#5C6BC0");
  EXPECT_EQ(stableSubjectColour("😀"), "#2196F3");
}

TEST(IsPaletteColour, IgnoresCase) {
  EXPECT_TRUE(isPaletteColour("#2196f3"));
  EXPECT_TRUE(isPaletteColour("#78909C"));
  // This colour has a dark pair but is not in the palette, so the two tables must not be mixed up.
  EXPECT_FALSE(isPaletteColour("#3A4A63"));
  EXPECT_FALSE(isPaletteColour(""));
}

// Light cases expect the stored value untouched, even where a dark pair exists. Dark cases cover
// paired colours, palette colours without a pair, and greys outside the palette. Black shows the
// bare lift: 0.14 * 255 = 35.7, rounded to 36, which is 0x24.
TEST(ResolveSubjectColour, LightAsStoredDarkByPairOrLift) {
  struct Case {
    const char* stored;
    Brightness brightness;
    Color expected;
  };
  const Case cases[] = {
      {"#FF7A59", Brightness::light, Color{0xFFFF7A59}},
      {"#3a4a63", Brightness::light, Color{0xFF3A4A63}},
      {"#FF7A59", Brightness::dark, Color{0xFFFF9B80}},
      {"#ff7a59", Brightness::dark, Color{0xFFFF9B80}},
      {"#23B27E", Brightness::dark, Color{0xFF55CC9F}},
      {"#3A4A63", Brightness::dark, Color{0xFF8FA3C2}},
      {"#2196F3", Brightness::dark, Color{0xFF65B6F7}},  // empty pair: lightened
      {"#5C6BC0", Brightness::dark, Color{0xFF8F9AD4}},
      {"#78909C", Brightness::dark, Color{0xFFA1B2BA}},
      {"#DDDDDD", Brightness::dark, Color{0xFFFFFFFF}},  // lightness above 0.86 reaches 1
      {"#000000", Brightness::dark, Color{0xFF242424}},  // a grey stays a grey, never a tint
  };
  for (const Case& c : cases) {
    // The theme is part of the trace because the same stored colour appears under both.
    SCOPED_TRACE(std::string(c.stored) + (c.brightness == Brightness::dark ? " dark" : " light"));
    EXPECT_EQ(resolveSubjectColourForBrightness(c.stored, c.brightness), c.expected);
  }
}

// Uses the same red, green and blue as the #2196F3 case above with alpha 0x80, so only the
// handling of alpha differs.
TEST(LiftLightnessForDark, KeepsAlpha) {
  EXPECT_EQ(liftLightnessForDark(Color{0x802196F3}), Color{0x8065B6F7});
}

// The extra activity carries a subject colour that must be ignored in favour of its own. The
// holiday expects the dark pair of #3A4A63, which shows that the chosen colour still goes through
// the theme step. The task expects the grey #78909C as its fallback.
TEST(ColorFor, EntryKindPicksTheStoredColour) {
  struct Case {
    const char* note;
    ScheduleItemType kind;
    std::string subjectColour;
    Brightness brightness;
    Color expected;
  };
  const Case cases[] = {
      {"extra activity", ScheduleItemType::extras, "#FF7A59", Brightness::light, Color{0xFF8A6FE0}},
      {"holiday in the dark theme", ScheduleItemType::holiday, "", Brightness::dark, Color{0xFF8FA3C2}},
      {"class with a subject colour", ScheduleItemType::subject, "#23B27E", Brightness::dark, Color{0xFF55CC9F}},
      {"task without a subject colour", ScheduleItemType::task, "", Brightness::light, Color{0xFF78909C}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ScheduleItem item;
    item.entityType = c.kind;
    item.subject.color = c.subjectColour;
    EXPECT_EQ(colorFor(item, c.brightness), c.expected);
  }
}

}  // namespace
}  // namespace subject_palette_test
}  // namespace plannora
