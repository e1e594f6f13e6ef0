// Capitalising text: Unicode case mapping for every script, the landed ASCII results kept.
#include "lib/model/rules/string_extension.h"

#include <gtest/gtest.h>

namespace plannora {
namespace string_extension_test {
namespace {

// Runs capitalize over one table of inputs. Only the first code point is mapped, and to title case
// rather than upper case, which is why ǆ becomes ǅ and ß grows into the two letters Ss. Later
// characters keep their case, so "élan VITAL" keeps its capitals, and a first character without
// case leaves the text unchanged.
TEST(StringExtension, CapitalizeTitleCasesTheFirstCharacterOnly) {
  // The literals for invalid input are split as "\xFF" "abc" because a hex escape takes in all hex
  // digits that follow it, and a, b and c are hex digits.
  struct Case {
    const char* note;
    std::string_view text;
    std::string_view expected;
  } cases[] = {
      {"ASCII", "hello World", "Hello World"},
      {"empty", "", ""},
      {"one letter", "a", "A"},
      {"already capital", "Émile", "Émile"},
      {"a two-byte first letter", "émile", "Émile"},
      {"the rest stays as written", "élan VITAL", "Élan VITAL"},
      {"sharp s has no one-letter capital", "ßa", "Ssa"},
      {"Greek", "ωμέγα", "Ωμέγα"},
      {"Cyrillic", "ярослав", "Ярослав"},
      {"a digraph takes its title form, not its capital", "ǆungla", "ǅungla"},
      {"a letter with a combining accent", "e\u0301mile", "E\u0301mile"},
      {"a three-byte first letter", "ａbc", "Ａbc"},
      {"a digit first", "1st place", "1st place"},
      {"punctuation first: nothing moves to the next letter", "'émile", "'émile"},
      {"an emoji first", "📚 books", "📚 books"},
      {"bytes that are not UTF-8 pass through", "\xFF" "abc", "\xFF" "abc"},
  };
  for (const auto& c : cases) {
    // The note names the failing row. EXPECT_EQ does not stop the test, so one run reports each
    // row that fails.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(capitalize(c.text), c.expected);
  }
}

// Both functions are checked on the same inputs to show that they are independent: asciiLower
// keeps the outer white space, and trimmedText keeps the case. Form feed and vertical tab do not
// count as white space here, and É is left alone because only A to Z are lowered.
TEST(StringExtension, TrimmedTextAndAsciiLower) {
  struct Case {
    const char* note;
    std::string_view text;
    std::string_view trimmed;
    std::string_view lower;
  } cases[] = {
      {"empty", "", "", ""},
      {"only white space", " \t\r\n ", "", " \t\r\n "},
      {"both ends", "\n  Mixed Case\t\r", "Mixed Case", "\n  mixed case\t\r"},
      {"inner spaces stay", "a  b", "a  b", "a  b"},
      {"other control characters are not trimmed", "\fA\v", "\fA\v", "\fa\v"},
      {"non-ASCII bytes stay as they are", " ÉMILE ", "ÉMILE", " Émile "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(trimmedText(c.text), c.trimmed);
    EXPECT_EQ(asciiLower(std::string(c.text)), c.lower);
  }
}

// Unlike capitalize, the rest of the text is lowered too, with full Unicode mapping. The Greek row
// needs context: a Σ inside the word becomes σ but the last one becomes ς, so lowering each
// character by itself would fail it.
TEST(StringExtension, CapitalizeFirstWordLowerCasesTheRest) {
  struct Case {
    const char* note;
    std::string_view text;
    std::string_view expected;
  } cases[] = {
      {"ASCII", "hELLO World", "Hello world"},
      {"empty", "", ""},
      {"an accented capital in the rest", "JOSÉ", "José"},
      {"an accented first letter", "ÉMILE ZOLA", "Émile zola"},
      {"already lower case", "émile", "Émile"},
      {"sharp s first", "ßEN", "Ssen"},
      {"Greek: the last sigma takes its final form", "ΟΔΥΣΣΕΥΣ", "Οδυσσευς"},
      {"Cyrillic", "СЕРГЕЙ", "Сергей"},
      {"a digit first", "2ND", "2nd"},
      {"bytes that are not UTF-8 pass through", "A\xFF" "BC", "A\xFF" "bc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(capitalizeFirstWord(c.text), c.expected);
  }
}

TEST(StringExtension, ChildNameFromEmailCapitalisesTheFirstPartOfTheLocalPart) {
  struct Case {
    const char* note;
    std::string_view email;
    std::string_view expected;
  } cases[] = {
      {"ASCII, trimmed", "  emma.j@school.org ", "Emma"},
      {"an accented first letter", "émile.zola@x.fr", "Émile"},
      {"an accented capital in the rest", "JOSÉ_garcia@x.es", "José"},
      {"sharp s", "ßen+tag@x.de", "Ssen"},
      {"Cyrillic", "ЯРОСЛАВ-k@x.ru", "Ярослав"},
      {"Greek", "σοφια@x.gr", "Σοφια"},
      {"no at sign", "noah", "Noah"},
      {"a separator first: the local part as it is", ".hidden@x.io", ".hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(childNameFromEmail(c.email), c.expected);
  }
}

}  // namespace
}  // namespace string_extension_test
}  // namespace plannora
