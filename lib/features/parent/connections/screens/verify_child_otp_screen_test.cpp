// The child-link code screen as a parent uses it: the 4-digit code gate, the 60-second resend
// countdown, and a resend that restarts the countdown only once the service sent the code.
#include "lib/features/parent/connections/screens/verify_child_otp_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/parent/connections/parent_connect_testing.h"
#include "platform/ui/go_router.h"
#include "platform/ui/testing/finder.h"
#include "platform/ui/text.h"

namespace plannora {
namespace verify_child_otp_screen_test {
namespace {

using namespace std::chrono_literals;
namespace find = ui::find;

struct CodeScreen {
  ui::WidgetTester tester;
  std::shared_ptr<testing::EventLog> analytics = std::make_shared<testing::EventLog>();
  std::shared_ptr<testing::AnsweringUseCase<InviteChildResponseModel, InviteChildParams>> invite =
      std::make_shared<testing::AnsweringUseCase<InviteChildResponseModel, InviteChildParams>>();
  std::shared_ptr<testing::AnsweringUseCase<VerifyChildOTPResponse, VerifyChildOTPParams>> verify =
      std::make_shared<testing::AnsweringUseCase<VerifyChildOTPResponse, VerifyChildOTPParams>>();
  std::shared_ptr<testing::AnsweringUseCase<ParentChildrenData, NoParams>> children =
      std::make_shared<testing::AnsweringUseCase<ParentChildrenData, NoParams>>();
  std::shared_ptr<LinkedAccountTabCubit> cubit;
  std::shared_ptr<ui::GoRouter> router;

  CodeScreen() {
    children->answers = {testing::studentList({})};
    cubit = LinkedAccountTabCubit::create({.analytics = analytics, .getAllChildren = children, .inviteChild = invite,
                                           .removeChild = nullptr, .childDataChanged = nullptr, .verifyChildOtp = verify});
    ui::GoRouter::Config config;
    config.initialLocation = "/code";
    config.routes = {ui::GoRoute{.path = "/code", .name = "/code",
                                 .builder = [this](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                   return VerifyChildOTPScreen{.args = {.email = "kid@example.com", .name = "Kid"}, .cubit = cubit};
                                 }}};
    router = std::make_shared<ui::GoRouter>(std::move(config));
    // Themed as the app is: the code field reads the design colours, and a build that cannot
    // find them is thrown away half made.
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    tester.pump();
  }
  ~CodeScreen() {
    tester.pump(std::chrono::seconds(5));  // the refusal's toast has gone
    tester.pumpWidget(ui::Text{.data = "gone"});  // the screen goes before its router and cubit
    cubit->close();
  }
};

TEST(VerifyChildOtpScreen, TheResendCountdownRestartsOnlyAfterTheServiceSentTheCode) {
  CodeScreen s;
  EXPECT_TRUE(s.tester.any(find::text("We sent it to kid@example.com. It expires in 10 minutes.")));
  EXPECT_TRUE(s.tester.any(find::text("Resend in 1:00")));
  s.tester.pump(59s);
  EXPECT_TRUE(s.tester.any(find::text("Resend in 0:01")));
  s.tester.pump(1s);
  EXPECT_FALSE(s.tester.any(find::text("Resend in 0:00")));
  ASSERT_TRUE(s.tester.any(find::text("Resend code")));

  // Refused: the link stays, with the reason.
  s.invite->answers = {std::unexpected(Failure(RateLimitFailure("Too many codes. Try again in 40 s.")))};
  s.tester.tap(find::text("Resend code"));
  s.tester.runAsync();
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Resend code")));
  EXPECT_EQ(s.invite->calls.size(), 1u);

  // Accepted after a slow answer: the countdown starts when the answer arrives.
  s.invite->answers = {InviteChildResponseModel{.success = true}};
  s.invite->latency = 3s;
  s.tester.tap(find::text("Resend code"));
  s.tester.pump(2s);
  EXPECT_FALSE(s.tester.any(find::textContaining("Resend in")));
  s.tester.pump(1s);
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Resend in 1:00")));
  EXPECT_EQ(s.invite->calls.back(), (InviteChildParams{.email = "kid@example.com", .name = "Kid"}));
  const auto names = s.analytics->names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "fc_invite_resent"), 1);
}

}  // namespace
}  // namespace verify_child_otp_screen_test
}  // namespace plannora
