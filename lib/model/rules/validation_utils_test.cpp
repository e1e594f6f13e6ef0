/*
 * Pins the validation rules at their limits and, in the last test, the plain text helpers from
 * string_extension. Most tests walk a table and trace each row, so a failure names its input. Very
 * long inputs are included to show that the checks refuse them.
 */
#include "lib/model/rules/validation_utils.h"

#include <gtest/gtest.h>

#include "lib/model/rules/string_extension.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace validation_utils_test {
namespace {

// The rows sit on both sides of each limit: 6 and 20 characters pass, 5 and 21 fail. "abcDEF1" is
// long enough but lacks a character of the fourth kind, and "ABC12$%" lacks a lower-case letter.
TEST(ValidationUtils, Passwords) {
  struct Case {
    std::optional<std::string> password;
    bool valid;
  } cases[] = {
      {std::nullopt, false},  {"aB3$xy", true},          {"aB3$x", false},
      {"aB3$xyzzzzzzzzzzzzzz", true}, {"aB3$xyzzzzzzzzzzzzzzz", false}, {"abcDEF1", false},
      {"ABC12$%", false},     {std::string(100000, 'a') + "B1$", false},
  };
  for (const auto& c : cases) {
    // Cut to 30 bytes so that the row of 100003 characters does not flood the output.
    SCOPED_TRACE(c.password.value_or("none").substr(0, 30));
    EXPECT_EQ(ValidationUtils::isPasswordValid(c.password), c.valid);
  }
}

// Each text goes through both rules, so an address accepted as e-mail is also shown to be refused
// as a web address. The long https row has the right shape and fails on length alone.
TEST(ValidationUtils, EmailsAndUrls) {
  struct Case {
    std::string text;
    bool email;
    bool url;
  } cases[] = {
      {"emma.j@school.ac.uk", true, false},
      {"a@b", false, false},
      {"a@-b.com", false, false},
      {"example.com", false, true},
      {"https://www.example.com/path/to?x=1&y=2#top", false, true},
      {"http://192.168.0.1:8080/", false, true},
      {"ftp://example.com", false, false},
      {"not a url", false, false},
      {std::string(200000, 'a') + "@example.com", false, false},
      {"https://" + std::string(100000, 'a') + ".com", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(isValidEmail(c.text), c.email);
    // Must agree with the free function above, since the class only adds the handling of a missing
    // value.
    EXPECT_EQ(ValidationUtils::isEmailValid(c.text), c.email);
    EXPECT_EQ(URLValidationUtil::validate(c.text), c.url);
  }
  EXPECT_FALSE(ValidationUtils::isEmailValid(std::nullopt));
  // isValidUrl is a different rule from URLValidationUtil: it accepts a mailto address and needs a
  // scheme, so "example.com" passes the table above but fails here.
  EXPECT_TRUE(isValidUrl("mailto:a@b.co"));
  EXPECT_FALSE(isValidUrl("https://x.io/#frag"));
  EXPECT_FALSE(isValidUrl("example.com"));
}

// Rows cover order, the one-minute step and missing values. An end 30 seconds after the start
// still counts as the same time, and 60 seconds later passes. With an end-required text, a missing
// end returns that text while a missing start gives no error.
TEST(TimeValidationUtil, Rules) {
  ZonePin zone("Europe/London");
  const auto ten = DateTime::local(2025, 3, 10, 10);
  struct Case {
    const char* note;
    std::optional<DateTime> start, end;
    std::optional<std::string> endRequired, error;
    std::optional<std::string> result;
  } cases[] = {
      {"same time", ten, ten, {}, {}, "End time must be after start time."},
      {"same minute", ten, ten.add(std::chrono::seconds(30)), {}, {}, "End time must be after start time."},
      {"end after start", ten, ten.add(std::chrono::minutes(1)), {}, {}, std::nullopt},
      {"end before start, own text", ten, ten.subtract(std::chrono::hours(1)), {}, "Too early", "Too early"},
      {"missing end", ten, std::nullopt, {}, {}, "start and end time is required"},
      {"missing end, end required", ten, std::nullopt, "Pick an end", {}, "Pick an end"},
      {"missing start, end required", std::nullopt, ten, "Pick an end", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(TimeValidationUtil::validate(c.start, c.end, c.endRequired, c.error), c.result);
  }
}

TEST(StringExtension, TextRules) {
  EXPECT_EQ(capitalize("hello World"), "Hello World");
  EXPECT_EQ(capitalizeFirstWord("hELLO World"), "Hello world");
  EXPECT_EQ(capitalize(""), "");
  // A part counts only when it has exactly one equals sign, so "b" and "c=2=3" are dropped.
  EXPECT_EQ(getQueryParams("https://x.io/p?a=1&b&c=2=3"), (std::map<std::string, std::string>{{"a", "1"}}));
  // Percent escapes are decoded, a plus sign is not turned into a space, and an escape that is not
  // valid hex stays as written.
  EXPECT_EQ(getQueryParams("x?name=Ann%20Lee&tag=a+b&bad=%ZZ"),
            (std::map<std::string, std::string>{{"bad", "%ZZ"}, {"name", "Ann Lee"}, {"tag", "a+b"}}));
  EXPECT_TRUE(getQueryParams("no query").empty());
  // The split is at the first space, so all later names stay together in the second part.
  EXPECT_EQ(getNamesFromDisplayName("Mary Ann Smith"), (std::pair<std::string, std::string>{"Mary", "Ann Smith"}));
  EXPECT_EQ(getNamesFromDisplayName("Cher"), (std::pair<std::string, std::string>{"Cher", ""}));
  EXPECT_EQ(childNameFromEmail("  emma.j@school.org "), "Emma");
  EXPECT_EQ(childNameFromEmail(".hidden@x.io"), ".hidden");
  EXPECT_EQ(subjectIcon("Music Theory"), "🎵");
  EXPECT_EQ(subjectIcon("Free Period"), "📚");
  // "Particle" contains the letters "art", yet the physics icon is expected. Likewise "Free
  // Period" above must not match PE, while "PE" as a word inside a longer title must.
  EXPECT_EQ(subjectIcon("Particle Physics"), "🔬");
  EXPECT_EQ(subjectIcon("PE"), "⚽");
  EXPECT_EQ(subjectIcon("Year 9 PE (boys)"), "⚽");
  EXPECT_EQ(subjectIcon("Art & Design"), "🎨");
}

}  // namespace
}  // namespace validation_utils_test
}  // namespace plannora
