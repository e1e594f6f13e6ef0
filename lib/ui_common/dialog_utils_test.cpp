// The confirmation dialog: what each way of closing it answers, and that a tap outside does
// not close it.
#include "lib/ui_common/dialog_utils.h"

#include <gtest/gtest.h>

#include "lib/ui_common/screen_host_testing.h"

namespace plannora {
namespace dialog_utils_test {
namespace {

namespace find = ui::find;

TEST(DialogUtils, EachWayOfClosingGivesItsAnswer) {
  struct Case {
    const char* note;
    std::optional<std::string> negative;
    const char* tap;                     // the button to tap; null: close by the back gesture
    // The outer optional says whether the dialog closed at all, the inner one what it answered.
    // The last case expects a set outer optional with an empty inner one, which differs from a
    // task that never finished.
    std::optional<std::optional<bool>> answer;
  };
  const Case cases[] = {
      {"positive button", std::nullopt, "Delete", std::optional<bool>(true)},
      {"negative button defaults to No", std::nullopt, "No", std::optional<bool>(false)},
      {"negative button with its own text", std::string("Keep"), "Keep", std::optional<bool>(false)},
      {"closed by the back gesture", std::nullopt, nullptr, std::optional<bool>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    testing::ScreenHost host;
    std::optional<std::optional<bool>> answer;
    host.capture(DialogUtils::showConfirmationDialog(host.context(), "Delete task?", "This cannot be undone.",
                                                     "Delete", c.negative),
                 answer);
    host.tester.pump();
    EXPECT_TRUE(host.tester.any(find::text("Delete task?")));
    EXPECT_TRUE(host.tester.any(find::text("This cannot be undone.")));
    // Mirrors the dialog's own fallback: with no negative text the button must read "No".
    EXPECT_TRUE(host.tester.any(find::text(c.negative.value_or("No"))));
    // A null here means no button is tapped; the navigator pops without a value instead, as the
    // back gesture would.
    if (c.tap)
      host.tester.tap(find::text(c.tap));
    else
      host.navigator().pop();
    host.tester.pumpAndSettle();
    EXPECT_EQ(answer, c.answer);
    EXPECT_FALSE(host.tester.any(find::text("Delete task?")));
  }
}

TEST(DialogUtils, ATapOutsideLeavesTheDialogOpen) {
  testing::ScreenHost host;
  std::optional<std::optional<bool>> answer;
  host.capture(DialogUtils::showConfirmationDialog(host.context(), "Sign out?", "You can sign in again.", "Yes"),
               answer);
  host.tester.pump();
  // A point in the top left corner, outside the dialog.
  host.tester.tapAt({4, 4});
  host.tester.pumpAndSettle();
  EXPECT_TRUE(host.tester.any(find::text("Sign out?")));
  // An empty outer optional means the task is still waiting; a dismissal would have set it, with
  // no value inside.
  EXPECT_FALSE(answer.has_value());
  // Shows that the dialog still answers after the outside tap, and lets the task finish before the
  // host is destroyed.
  host.tester.tap(find::text("Yes"));
  host.tester.pumpAndSettle();
  EXPECT_EQ(answer, std::optional<bool>(true));
}

}  // namespace
}  // namespace dialog_utils_test
}  // namespace plannora
