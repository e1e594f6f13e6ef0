// The two app-wide dialogs: their texts and icons, which buttons call which callback, and
// whether a tap outside closes them.
#include "lib/ui_common/session_expired_dialog.h"

#include <gtest/gtest.h>

#include "lib/ui_common/account_required_dialog.h"
#include "lib/ui_common/screen_host_testing.h"
#include "platform/ui/icon.h"
#include "platform/ui/material_icons.h"

namespace plannora {
namespace session_expired_dialog_test {
namespace {

using testing::ScreenHost;

// Takes a std::string so that a literal such as "ok" is stored in the result as a string; a const
// char* would make the any_cast<std::string> in the tests throw.
void closeWith(ui::BuildContext& dialog, std::string value) { ui::Navigator::pop(dialog, std::move(value)); }

TEST(SessionExpiredDialog, ShowsItsTextsAndOnlyOkClosesIt) {
  ScreenHost host;
  int okTaps = 0;
  // The outer optional tells whether the dialog's task has completed, the inner one whether the
  // dialog was closed with a value.
  std::optional<std::optional<std::any>> closed;
  host.capture(showSessionExpiredDialog(host.context(),
                                        [&](ui::BuildContext& dialog) {
                                          ++okTaps;
                                          closeWith(dialog, "ok");
                                        }),
               closed);
  // Lets the opened dialog be built before its widgets are looked up.
  host.tester.pump();
  EXPECT_TRUE(host.tester.any(ui::find::text("Session Expired")));
  EXPECT_TRUE(host.tester.any(ui::find::text("Your session has expired. Please login again to continue.")));
  const auto& icon = host.tester.widget<ui::Icon>(ui::find::byIcon(ui::IconData{.codePoint = ui::material_icons::kWarningAmber}));
  EXPECT_EQ(icon.size, 28);
  EXPECT_EQ(icon.color, ui::Color{0xFFFF9800});

  host.tester.tapAt({5, 5});  // outside the dialog
  host.tester.pump();
  EXPECT_TRUE(host.tester.any(ui::find::text("Session Expired")));
  // The tap outside must leave the task pending as well as the dialog visible, because the barrier
  // is not dismissible.
  EXPECT_FALSE(closed.has_value());

  host.tester.tap(ui::find::text("OK"));
  host.tester.pump();
  EXPECT_EQ(okTaps, 1);
  EXPECT_FALSE(host.tester.any(ui::find::text("Session Expired")));
  // Both levels are asserted because the next line dereferences both.
  ASSERT_TRUE(closed.has_value() && closed->has_value());
  EXPECT_EQ(std::any_cast<std::string>(**closed), "ok");
}

// Unlike the session dialog, this one may be closed by a tap outside. Each case checks both
// counters, so a button wired to the wrong callback, or to both, fails.
TEST(AccountRequiredDialog, EachButtonCallsItsCallbackAndATapOutsideNeither) {
  struct Case {
    const char* note;
    const char* button;  // none: a tap outside the dialog
    int creates, notNows;
    std::optional<std::string> closedWith;
  };
  // The numbers are the expected calls of the first and second callback. For example, "Not Now"
  // expects 0 and 1, and a close with "not now".
  const Case cases[] = {
      {"Create Account calls the first callback", "Create Account", 1, 0, "create"},
      {"Not Now calls the second callback", "Not Now", 0, 1, "not now"},
      {"a tap outside closes it and calls neither", nullptr, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ScreenHost host;
    int creates = 0, notNows = 0;
    std::optional<std::optional<std::any>> closed;
    host.capture(showAccountRequiredDialog(
                     host.context(),
                     [&](ui::BuildContext& dialog) {
                       ++creates;
                       closeWith(dialog, "create");
                     },
                     [&](ui::BuildContext& dialog) {
                       ++notNows;
                       closeWith(dialog, "not now");
                     }),
                 closed);
    host.tester.pump();
    EXPECT_TRUE(host.tester.any(ui::find::text("Create an Account")));
    EXPECT_TRUE(host.tester.any(ui::find::text(
        "This feature requires an account. Sign up to continue — your schedule, tasks and classes will carry over.")));
    const auto& icon = host.tester.widget<ui::Icon>(ui::find::byIcon(ui::IconData{.codePoint = ui::material_icons::kLockOutline}));
    EXPECT_EQ(icon.size, 28);
    EXPECT_EQ(icon.color, ui::Color{0xFF2196F3});

    if (c.button) {
      host.tester.tap(ui::find::text(c.button));
    } else {
      // The point lies near the top left corner of the 393 by 852 screen, away from the dialog.
      host.tester.tapAt({5, 5});
    }
    host.tester.pump();
    EXPECT_EQ(creates, c.creates);
    EXPECT_EQ(notNows, c.notNows);
    EXPECT_FALSE(host.tester.any(ui::find::text("Create an Account")));
    // Every case must complete the task, the tap outside included; only the value inside differs.
    ASSERT_TRUE(closed.has_value());
    if (c.closedWith) {
      ASSERT_TRUE(closed->has_value());
      EXPECT_EQ(std::any_cast<std::string>(**closed), *c.closedWith);
    } else {
      // Completed without a value: the outer optional is set and the inner one is empty.
      EXPECT_FALSE(closed->has_value());
    }
  }
}

}  // namespace
}  // namespace session_expired_dialog_test
}  // namespace plannora
