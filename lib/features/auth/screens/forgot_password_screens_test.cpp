// The reset code screen as a person meets it: "Verify code" waits for four digits, "Resend in"
// counts down on the loop's clock and gives way to "Resend code", which sends again and waits
// again; a wrong code says "Invalid OTP". The new-password screen states the password rule and
// refuses, in the same words, exactly the passwords the rule refuses.
#include "lib/features/auth/screens/forgot_password_screens.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/auth/reset_screen_cubit.h"
#include "lib/features/auth/session_journal_testing.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/model/rules/password_rule_cases_testing.h"
#include "lib/model/rules/validation_utils.h"
#include "platform/core/service_locator.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace forgot_password_screens_test {
namespace {

using namespace std::chrono_literals;
using testing::Answering;
namespace find = ui::find;

// Shows the code page over a real ResetScreenCubit whose use cases give scripted answers and
// record their calls. The tests thus cover page and cubit together and stop short of the server.
struct ResetCodeScreen {
  ui::WidgetTester tester;
  // Refusal is the default, so a submitted code ends in a toast and the page stays; a success
  // would push the next route.
  std::shared_ptr<Answering<bool, VerifyOtpParams>> verify =
      std::make_shared<Answering<bool, VerifyOtpParams>>(std::unexpected(Failure(ServerFailure("Invalid or expired code"))));
  // Kept as a member so that a test can change the answer between two sends.
  std::shared_ptr<Answering<ForgetPasswordResponseModel, ForgotSendResetLinkParams>> send =
      std::make_shared<Answering<ForgetPasswordResponseModel, ForgotSendResetLinkParams>>(
          ForgetPasswordResponseModel{.success = true});

  ResetCodeScreen() {
    // Must come before pumpWidget, because the page fetches the cubit from the locator while it
    // builds.
    sl().registerSingleton<ResetScreenCubit>(std::make_shared<ResetScreenCubit>(ResetScreenCubit::Deps{
        .resetPassword = std::make_shared<Answering<ForgetPasswordResponseModel, ResetPasswordParams>>(
            ForgetPasswordResponseModel{}),
        .verifyOtp = verify,
        .sendResetLink = send}));
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "code",
                                         .name = "code",
                                         .child = VerifyOtpForForgetPassword{.email = "ada@example.com"}}}}));
  }
  // The order matters: the empty box disposes the page while the cubit is still registered, then
  // the cubit is closed, and unregistering it last frees the place for the next fixture.
  ~ResetCodeScreen() {
    tester.pumpWidget(ui::SizedBox{});
    sl().get<ResetScreenCubit>()->close();
    sl().unregister<ResetScreenCubit>();
  }
};

TEST(VerifyOtpForForgetPassword, VerifyWaitsForFourDigitsAndAWrongCodeIsRefused) {
  ResetCodeScreen s;
  EXPECT_TRUE(s.tester.any(find::text("Enter the 4-digit verification code we sent to ada@example.com.")));
  EXPECT_EQ(s.tester.enabled(find::text("Verify code")), false);
  const ui::Finder input = find::byKey(ui::ValueKey("pinCodeInput"));
  s.tester.enterText(input, "123");
  // The typed text reaches the button through onChanged and setState, so it takes a frame before
  // enabled can change.
  s.tester.pump();
  EXPECT_EQ(s.tester.enabled(find::text("Verify code")), false) << "three digits are not a code";
  s.tester.enterText(input, "1234");
  s.tester.pump();
  EXPECT_EQ(s.tester.enabled(find::text("Verify code")), true);

  s.tester.tap(find::text("Verify code"));
  s.tester.pump();
  ASSERT_EQ(s.verify->calls.size(), 1u);
  // Checks that the typed code is paired with the e-mail from the route argument, which the user
  // never enters on this page.
  EXPECT_EQ(s.verify->calls[0], (VerifyOtpParams{.otp = "1234", .email = "ada@example.com"}));
  EXPECT_TRUE(s.tester.any(find::text("Invalid OTP")));
  // Runs the clock through the thirty-second wait and the toast's time, so neither is still
  // pending when the fixture is torn down.
  s.tester.pump(30s);
}

TEST(VerifyOtpForForgetPassword, ResendWaitsThirtySecondsThenSendsAndWaitsAgain) {
  ResetCodeScreen s;
  EXPECT_TRUE(s.tester.any(find::text("Resend in 0:30")));
  // Of the 30 seconds 29 have passed, so one is left and the text reads 0:01; the link must not
  // show before that last second is over.
  s.tester.pump(29s);
  EXPECT_TRUE(s.tester.any(find::text("Resend in 0:01")));
  EXPECT_FALSE(s.tester.any(find::text("Resend code")));
  s.tester.pump(1s);
  ASSERT_TRUE(s.tester.any(find::text("Resend code")));

  s.tester.tap(find::text("Resend code"));
  s.tester.pump();
  ASSERT_EQ(s.send->calls.size(), 1u);
  EXPECT_EQ(s.send->calls[0].email, "ada@example.com");
  EXPECT_TRUE(s.tester.any(find::text("Verification code sent.")));
  // The full wait is back right after the tap, which shows that it restarts from 30 and not from
  // where it ended.
  EXPECT_TRUE(s.tester.any(find::text("Resend in 0:30")));

  // An empty message drives the page's fallback text. The 30 seconds that follow are needed
  // because the first resend started a new wait.
  s.send->answer = std::unexpected(Failure(ServerFailure("")));
  s.tester.pump(30s);
  s.tester.tap(find::text("Resend code"));
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Something went wrong. Please try again."))) << "an empty reason gets words";
  s.tester.pump(30s);
}

// Shows the new-password page the way the code page opens it, with an e-mail and the code "4821",
// over a real cubit with scripted answers.
struct NewPasswordScreen {
  ui::WidgetTester tester;
  // The reset fails on purpose: a failure leaves the page standing, so the rule text can still be
  // counted after the tap, whereas a success would replace the page.
  std::shared_ptr<Answering<ForgetPasswordResponseModel, ResetPasswordParams>> reset =
      std::make_shared<Answering<ForgetPasswordResponseModel, ResetPasswordParams>>(
          std::unexpected(Failure(ServerFailure("The reset service is resting"))));

  NewPasswordScreen() {
    sl().registerSingleton<ResetScreenCubit>(std::make_shared<ResetScreenCubit>(ResetScreenCubit::Deps{
        .resetPassword = reset,
        .verifyOtp = std::make_shared<Answering<bool, VerifyOtpParams>>(true),
        .sendResetLink = std::make_shared<Answering<ForgetPasswordResponseModel, ForgotSendResetLinkParams>>(
            ForgetPasswordResponseModel{.success = true})}));
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "new",
                                         .name = "new",
                                         .child = ForgotPasswordResetScreen{.email = "ada@example.com", .otp = "4821"}}}}));
    // The page clears both fields after its first frame; this settles that before a test types,
    // since a later clearing would wipe the typed text.
    tester.pump();
  }
  // The page has to go before the cubit is unregistered, because its dispose takes its listener
  // off the cubit's controller.
  ~NewPasswordScreen() {
    tester.pump(5s);  // the toasts go
    tester.pumpWidget(ui::SizedBox{});
    sl().get<ResetScreenCubit>()->close();
    sl().unregister<ResetScreenCubit>();
  }
};

TEST(ForgotPasswordResetScreen, StatesTheRuleAndRefusesInItsWordsExactlyWhatTheRuleRefuses) {
  for (const auto& c : testing::kPasswordRuleCases) {
    SCOPED_TRACE(c.note);
    // The expectation comes from the rule itself, so this test checks that the page agrees with
    // the rule and not that the rule is right.
    const bool keepsTheRule = ValidationUtils::isPasswordValid(c.password);
    // A new fixture per case, so no text, error or recorded call carries over from the previous
    // password.
    NewPasswordScreen s;
    ASSERT_EQ(s.tester.count(find::text(kPasswordRuleText)), 1u) << "the heading states the rule";
    s.tester.enterText(find::descendant(find::byKey(ui::ValueKey("newPassword")), find::byType<ui::TextField>()), c.password);
    s.tester.enterText(find::descendant(find::byKey(ui::ValueKey("confirmNewPassword")), find::byType<ui::TextField>()),
                        c.password);
    s.tester.pump();
    s.tester.tap(find::text("Update password"));
    s.tester.pump();
    s.tester.runAsync();
    s.tester.pump();
    if (keepsTheRule) {
      // The heading accounts for one match. A complaint under the field uses the same text and
      // would make it two.
      EXPECT_EQ(s.tester.count(find::text(kPasswordRuleText)), 1u) << "no complaint under the field";
      ASSERT_EQ(s.reset->calls.size(), 1u);
      EXPECT_EQ(s.reset->calls[0], (ResetPasswordParams{.otp = "4821", .newPassword = c.password, .email = "ada@example.com"}));
    } else {
      EXPECT_EQ(s.tester.count(find::text(kPasswordRuleText)), 2u) << "the field says the rule it broke";
      // The refusal happens on the page: the request is not sent at all.
      EXPECT_TRUE(s.reset->calls.empty());
    }
  }
}

}  // namespace
}  // namespace forgot_password_screens_test
}  // namespace plannora
