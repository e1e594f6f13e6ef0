// The e-mail code screen as a person meets it: the wait "(0:30)" counts down on the loop's
// clock, "Send Again" appears on the 30th second and starts the wait again, an empty code says
// "OTP is required", and a typed code goes to the verify action.
#include "lib/features/auth/screens/verify_otp_general_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/auth/session_journal_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace verify_otp_general_screen_test {
namespace {

using namespace std::chrono_literals;
namespace find = ui::find;

// Mounts the code screen with callbacks that record into verified and resends, so the tests can
// see what the screen asked for without a real verification service.
struct CodeScreen {
  ui::WidgetTester tester;
  testing::SessionJournal journal;
  std::vector<std::string> verified;
  int resends = 0;

  CodeScreen() {
    // Both social sign-ins answer as cancelled by the user, so no provider is contacted.
    auto none = std::make_shared<testing::Answering<CustomSocialUser, NoParams>>(
        std::unexpected(Failure(FirebaseAuthCancelledByUser())));
    sl().registerSingleton<GetStartedScreenCubit>(std::make_shared<GetStartedScreenCubit>(GetStartedScreenCubit::Deps{
        .signInWithGoogle = none,
        .signInWithApple = none,
        .socialLogin = std::make_shared<testing::Answering<AuthResponseModel, CustomSocialUser>>(AuthResponseModel{}),
        .session = journal.services()}));
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "code",
                                         .name = "code",
                                         .child = VerifyOtpGeneralScreen{
                                             .email = "kim@example.com",
                                             .onVerify = [this](const std::string& code) { verified.push_back(code); },
                                             .onResend = [this] { ++resends; }}}}}));
  }
  ~CodeScreen() {
    // The screen's callbacks capture this fixture, so the tree is replaced while the recorders
    // still exist. That also disposes the screen, which stops its cooldown, before the shared
    // cubit is closed and unregistered.
    tester.pumpWidget(ui::SizedBox{});
    sl().get<GetStartedScreenCubit>()->close();
    sl().unregister<GetStartedScreenCubit>();
  }
};

TEST(VerifyOtpGeneralScreen, TheResendWaitCountsDownOnTheClockAndStartsAgainAfterASend) {
  CodeScreen s;
  EXPECT_TRUE(s.tester.any(find::text("kim@example.com")));
  EXPECT_TRUE(s.tester.any(find::text("(0:30)"))) << "right after opening";
  EXPECT_FALSE(s.tester.any(find::text("Send Again")));
  // The test clock moves 29 seconds, which leaves 30 - 29 = 1, shown as "(0:01)". One more second
  // brings the link at once, with no "(0:00)" in between.
  s.tester.pump(29s);
  EXPECT_TRUE(s.tester.any(find::text("(0:01)")));
  s.tester.pump(1s);
  EXPECT_TRUE(s.tester.any(find::text("Send Again"))) << "on the 30th tick";
  // Matches the start of any countdown text, so a leftover "(0:00)" beside the link would fail
  // here too.
  EXPECT_FALSE(s.tester.any(find::textContaining("(0:")));

  s.tester.tap(find::text("Send Again"));
  s.tester.pump();
  EXPECT_EQ(s.resends, 1);
  EXPECT_TRUE(s.tester.any(find::text("(0:30)"))) << "a send starts the wait again";
  // Runs the second wait to its end, so no tick is still due when the fixture goes.
  s.tester.pump(30s);
}

TEST(VerifyOtpGeneralScreen, AnEmptyCodeIsRefusedAndATypedOneIsVerified) {
  CodeScreen s;
  // Tapped before anything is typed: the toast must show and the verify callback must not run.
  s.tester.tap(find::text("Continue"));
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("OTP is required")));
  EXPECT_TRUE(s.verified.empty());
  s.tester.pump(3s);  // the toast goes

  // The letter and the space are dropped on input, so "4a82 1" leaves the digits 4, 8, 2 and 1,
  // which fill the four cells and reach the callback as "4821".
  s.tester.enterText(find::byKey(ui::ValueKey("pinCodeInput")), "4a82 1");
  s.tester.pump();
  s.tester.tap(find::text("Continue"));
  s.tester.pump();
  EXPECT_EQ(s.verified, std::vector<std::string>{"4821"});
  // The wait that began at opening has been running all along; 30 more seconds take it past its
  // end.
  s.tester.pump(30s);
}

}  // namespace
}  // namespace verify_otp_general_screen_test
}  // namespace plannora
