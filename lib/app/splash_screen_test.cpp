// The splash page in the real route table: the intro plays, the decision waits for its end and
// 300 ms more, and the launch lands where the stored session says, a signed-in one with the
// user's settings already loaded.
#include "lib/app/splash_screen.h"

#include <fstream>

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include "lib/features/home/home_page_cubit_testing.h"

#include "lib/app/app_pages.h"
#include "lib/app/app_services_testing.h"
#include "lib/design/design_testing.h"
#include "lib/model/records/user_model.h"
#include "lib/services/storage_keys.h"
#include "lib/shell/app_cubit.h"
#include "platform/device/keychain_store.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace splash_screen_test {
namespace {

// The user's settings, answered at once (the test has no backend).
class ImmediateSettings final : public IUseCase<SettingsScreenResponseModel, NoParams> {
 public:
  int calls = 0;
  Task<Result<SettingsScreenResponseModel>> call(NoParams) override {
    ++calls;
    SettingsScreenResponseModel answer;
    answer.success = true;
    answer.data.taskConfetti = true;
    co_return answer;
  }
};

struct SplashLaunch {
  ui::WidgetTester tester;
  testing::AppServices services{tester.executor()};
  std::shared_ptr<ui::GoRouter> router;

  void signIn(UserTypes role) {
    auto keychain = sl().get<KeychainStore>();
    ASSERT_TRUE(keychain->write(storage_keys::kAccessToken, "token"));
    UserModel user;
    user.id = "u1";
    user.userType = role;
    ASSERT_TRUE(keychain->write(storage_keys::kUserInformation, boost::json::serialize(user.toJson())));
  }
  // The app-wide state over a settings source that answers at once.
  std::shared_ptr<ImmediateSettings> answerSettings() {
    auto settings = std::make_shared<ImmediateSettings>();
    auto app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = sl().get<ISharedPreferenceService>(),
                                                         .getUserSettingsData = settings,
                                                         .settingsData = sl().get<SettingsDataNotifier>()});
    if (sl().isRegistered<AppCubit>()) sl().unregister<AppCubit>();
    sl().registerSingleton<AppCubit>(app);
    return settings;
  }
  void start() {
    router = AppPages::create();
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  }
  double opacityOf(const char* text) { return tester.opacity(ui::find::text(text)); }
};

TEST(SplashScreen, GoesWhereTheSessionSaysOnlyAfterTheIntro) {
  struct Case {
    const char* note;
    std::optional<UserTypes> signedIn;
    bool blockParentPortal;
    const char* expected;
    int settingsAsked;  // a restored session has them loaded before its first screen
  };
  const Case cases[] = {
      {"signed out", std::nullopt, false, "/onboarding-screen-view", 0},
      {"signed out, parent portal blocked", std::nullopt, true, "/onboarding-sign-in-screen", 0},
      {"signed-in student", UserTypes::student, false, "/home-screen", 1},
      {"signed-in parent", UserTypes::parent, false, "/parent-portal-today-screen", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    SplashLaunch launch;
    // The student lands on the dashboard: one that answers at once, so no request to the
    // missing backend is still on its way when the test ends.
    testing::RegisteredEmptyDashboard dashboard;
    if (c.signedIn) launch.signIn(*c.signedIn);
    auto settings = launch.answerSettings();
    // The server's values, read by the fetch that start-up began.
    if (c.blockParentPortal)
      std::ofstream(launch.services.data.path() / "remote_config.json") << R"({"block_parent_portal": true})";
    launch.start();
    EXPECT_TRUE(launch.tester.any(ui::find::text("Plannora")));
    EXPECT_EQ(launch.opacityOf("Plannora"), 0);
    launch.tester.pump(std::chrono::milliseconds(1000));
    EXPECT_GT(launch.opacityOf("Plannora"), 0.5);  // fading in
    // The decision came long ago; it waits for the intro's end and 300 ms more.
    launch.tester.pump(std::chrono::milliseconds(500));
    launch.tester.pump(std::chrono::milliseconds(299));
    EXPECT_EQ(launch.router->location(), "/splash-screen-view");
    launch.tester.pump(std::chrono::milliseconds(1));
    launch.tester.pump();
    EXPECT_EQ(launch.router->location(), c.expected);
    EXPECT_FALSE(sl().isRegistered<SplashScreenCubit>());  // the page's scope went with it
    // The parent's Today tab asks once more after its first frame; the student's dashboard does not.
    launch.tester.pump();
    launch.tester.pump();
    EXPECT_EQ(settings->calls, c.settingsAsked);
    EXPECT_EQ(sl().get<SettingsDataNotifier>()->value().taskConfetti, c.signedIn.has_value());
  }
}

}  // namespace
}  // namespace splash_screen_test
}  // namespace plannora
