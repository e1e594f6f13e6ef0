// The sign-in pages' shared registrations through the app's router: a `go` from one sign-in page
// to the next (the new page is built before the old one goes) keeps what both use, pushes share
// it, and leaving the last sign-in page removes it all.
#include "lib/features/auth/auth_routes.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_services_testing.h"
#include "lib/design/design_testing.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/auth/register_screen_cubit.h"
#include "lib/features/auth/services/auth_screen_remote_data_source.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace auth_routes_test {
namespace {

namespace find = ui::find;

TEST(AuthRoutes, SignInPagesShareTheirRegistrationsUntilTheLastOneGoes) {
  ui::WidgetTester tester;
  testing::AppServices services(tester.executor());
  auto router = AppPages::create("/connect-student-explainer-screen");
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));

  router->go("/login-screen");
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Welcome back!")));
  auto social = sl().get<GetStartedScreenCubit>();

  router->go("/register-screen");
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Enter your information to create your account.")));
  EXPECT_EQ(sl().get<GetStartedScreenCubit>(), social) << "the sign-up page kept the sign-in page's state holder";
  EXPECT_FALSE(social->isClosed());

  auto code = router->push("/register-verify-otp-screen", std::string("kim@example.com"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("kim@example.com")));
  EXPECT_TRUE(sl().isRegistered<VerifyEmailCubit>());
  EXPECT_TRUE(sl().isRegistered<RegisterScreenCubit>()) << "the page below still uses it";

  router->go("/connect-student-explainer-screen");
  tester.pump();
  EXPECT_TRUE(social->isClosed());
  EXPECT_FALSE(sl().isRegistered<GetStartedScreenCubit>());
  EXPECT_FALSE(sl().isRegistered<RegisterScreenCubit>());
  EXPECT_FALSE(sl().isRegistered<VerifyEmailCubit>());
  EXPECT_FALSE(sl().isRegistered<IAuthScreenRemoteDataSource>());
  EXPECT_FALSE(sl().isRegistered<IGuestSessionManager>());
}

}  // namespace
}  // namespace auth_routes_test
}  // namespace plannora
