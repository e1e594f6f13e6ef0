// The code field: only digits get in, at most four of them, each shown as "•"; the code is
// complete when exactly four digits stand, and a code set from outside redraws the cells.
#include "lib/design/fields/pin_code_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/design/design_testing.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace pin_code_field_test {
namespace {

using testing::themed;

// The filter has to run before the cut to the limit: " 4 5 6 7 " gives "4567", while cutting to
// four characters first would leave " 4 5" and so "45".
TEST(PinCodeDigits, KeepsDigitsOnlyUpToTheLength) {
  struct Case {
    const char* note;
    std::string typed;
    std::string expected;
  };
  // The last row guards against locale-aware digit checks: in UTF-8 each of its characters is two
  // bytes, none of them in the range '0' to '9', so nothing is kept.
  const Case cases[] = {
      {"nothing typed", "", ""},
      {"digits as typed", "12", "12"},
      {"letters and signs dropped", "1a2-3 ", "123"},
      {"a pasted code with blanks", " 4 5 6 7 ", "4567"},
      {"cut to four", "123456", "1234"},
      {"no digits at all", "abcd", ""},
      {"non-ASCII digits are not digits", "١٢٣٤", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(pinCodeDigits(c.typed, 4), c.expected);
  }
}

// Both lists grow in call order, so a test can check what was reported, how often and in which
// sequence.
struct Recorded {
  std::vector<std::string> changes, completions;
};

// The callbacks hold `seen` by reference and the field holds the controller's address. A caller
// therefore declares both before the tester, since locals are destroyed in reverse order.
void pumpField(ui::WidgetTester& tester, ui::TextEditingController& code, Recorded& seen) {
  tester.pumpWidget(themed(PlannoraThemeEnum::light,
                           PinCodeField{.controller = &code,
                                        .onChanged = [&](const std::string& c) { seen.changes.push_back(c); },
                                        .onCompleted = [&](const std::string& c) { seen.completions.push_back(c); }}));
}

TEST(PinCodeField, TakesDigitsOnlyAndCompletesAtExactlyFour) {
  ui::TextEditingController code;  // outlives the field, which the tester takes down
  Recorded seen;
  ui::WidgetTester tester;
  pumpField(tester, code, seen);
  const ui::Finder input = ui::find::byKey(ui::ValueKey("pinCodeInput"));
  ASSERT_TRUE(tester.any(input));

  tester.enterText(input, "1a2");
  tester.pump();
  EXPECT_EQ(code.text(), "12");
  EXPECT_EQ(tester.count(ui::find::text("•")), 2u) << "each digit shows masked";
  EXPECT_TRUE(seen.completions.empty()) << "two digits are not a code";

  tester.enterText(input, "123");
  tester.pump();
  EXPECT_TRUE(seen.completions.empty());

  // The text goes from three digits to four in one entry, with a letter in between that must not
  // count towards the length.
  tester.enterText(input, "12x34");
  tester.pump();
  EXPECT_EQ(code.text(), "1234");
  EXPECT_EQ(tester.count(ui::find::text("•")), 4u);
  EXPECT_EQ(seen.completions, std::vector<std::string>{"1234"});
  // One report per entry, carrying the filtered text: "1a2" arrives as "12".
  EXPECT_EQ(seen.changes, (std::vector<std::string>{"12", "123", "1234"}));
  EXPECT_FALSE(tester.any(ui::find::text("1"))) << "no digit is ever shown in the clear";

  // Cut to four, this is again "1234", the text already standing, so the completion count has to
  // stay at one.
  tester.enterText(input, "12345");
  tester.pump();
  EXPECT_EQ(code.text(), "1234");
  EXPECT_EQ(seen.completions.size(), 1u) << "a fifth digit neither enters nor completes again";
}

TEST(PinCodeField, ACodeSetOrClearedFromOutsideRedrawsTheCells) {
  ui::TextEditingController code;  // outlives the field, which the tester takes down
  Recorded seen;
  ui::WidgetTester tester;
  pumpField(tester, code, seen);
  // Writes through the controller instead of the input, so the cells can follow only if the field
  // listens to its controller; the pump then builds the frame that is counted.
  code.setText("987");
  tester.pump();
  EXPECT_EQ(tester.count(ui::find::text("•")), 3u);
  code.clear();
  tester.pump();
  EXPECT_EQ(tester.count(ui::find::text("•")), 0u);
  EXPECT_TRUE(seen.completions.empty()) << "only typing reports a complete code";
}

}  // namespace
}  // namespace pin_code_field_test
}  // namespace plannora
