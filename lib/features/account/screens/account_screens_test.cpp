// The account and settings screens on the app's route table, as a signed-in student uses them:
// the settings hub's dark-mode switch changes the app's theme at once and saves it, its rows
// open their screens, the profile shows who is signed in and signs out, a failed profile load
// says so (and leaving the screen leaves nothing running), and the change-e-mail code screen
// keeps its 30-second cooldown on "Send again" and takes the code in its digits-only field; the
// change-password screen states the password rule and refuses, in the same words, exactly the
// passwords the rule refuses.
#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_theme_view.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/design/fields/pin_code_field.h"
#include "lib/features/account/account_dependencies.h"
#include "lib/features/account/change_email_screen_cubit.h"
#include "lib/features/account/change_password_screen_cubit.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/rules/password_rule_cases_testing.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/network/dio_wrapper.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "lib/ui_common/device_url_launcher.h"
#include "platform/core/service_locator.h"
#include "platform/device/local_notifications.h"
#include "platform/device/temp_data_dir.h"
#include "platform/device/url_opener.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text_field.h"
#include "platform/ui/theme.h"
#include "platform/ui/toast.h"

namespace plannora {
namespace account_screens_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Wraps a message as the Failure that the fakes below return through std::unexpected.
Failure serverFailure(const std::string& message) { return Failure(ServerFailure(message)); }

// The backend as the account screens reach it through the global repository.
class AccountRepository final : public testing::FakeGlobalRepository {
 public:
  // The answer to the next profile load. It succeeds by default; a test that wants a failure
  // assigns one before the profile screen is opened.
  Result<ProfileResponseModel> profile = ProfileResponseModel{
      .success = true,
      .data = {.userInfo = {.email = "ada@example.com", .firstName = "Ada", .lastName = "Lovelace"}}};
  // What the screens sent, in order, so a test can check both the number of saves and their
  // content.
  std::vector<UpdateThemeParams> themes;
  int logouts = 0;

  // Returns a copy of the member, so repeated loads get the same answer until a test replaces it.
  Task<Result<ProfileResponseModel>> getProfileInfo() override { co_return profile; }
  Task<Result<SettingsScreenResponseModel>> updateTheme(UpdateThemeParams params) override {
    themes.push_back(params);
    co_return SettingsScreenResponseModel{.success = true};
  }
  Task<Result<LogoutResponseModel>> logout() override {
    ++logouts;
    co_return LogoutResponseModel{.success = true};
  }
};

// The HTTP layer of the screens that reach the backend through their own data sources: every
// request fails (these tests do not send them).
class UnreachableDio final : public IDioWrapper {
 public:
  // Static and shared by the overrides that return an ApiResponse. The std::unexpected converts to
  // the Result type.
  static Result<ApiResponse> refused() { return std::unexpected(serverFailure("no backend in this test")); }
  Task<Result<ApiResponse>> onGet(APIModel, QueryParameters, std::optional<CancelToken>) override { co_return refused(); }
  Task<Result<ApiResponse>> onPost(APIModel, std::optional<boost::json::value>, QueryParameters,
                                   std::optional<CancelToken>) override {
    co_return refused();
  }
  Task<Result<ApiResponse>> onPatch(APIModel, std::optional<boost::json::value>, QueryParameters) override {
    co_return refused();
  }
  Task<Result<ApiResponse>> onDelete(APIModel, std::optional<boost::json::value>) override { co_return refused(); }
  Task<Result<ApiResponse>> onPostImageData(APIModel, UploadPictureParams) override { co_return refused(); }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel, std::string) override { co_return refused(); }
  // Its result holds a string and not an ApiResponse, so refused() does not fit and the same
  // failure is built here.
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override {
    co_return std::unexpected(serverFailure("no backend in this test"));
  }
  Task<Result<ApiResponse>> onMockResponse(std::string) override { co_return refused(); }
};

// The app above the route table: its theme follows AppCubit, as in the running app.
struct Screens {
  // Member order matters: app is initialised from stores.preferences, so stores has to stand
  // before it. Members are destroyed in reverse, which lets the router and the cubit go before the
  // stores, the tester and the navigation service.
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<AccountRepository> repository = std::make_shared<AccountRepository>();
  std::shared_ptr<AppCubit> app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = stores.preferences});
  std::shared_ptr<ui::GoRouter> router;

  // Prepares the stored values and registers the services before the router and the first frame,
  // because screens fetch their services from the locator while they are built. The registrations
  // are global, so two Screens must not be alive at once.
  explicit Screens(const char* location) {
    stores.preferences->setVexaIntroSeen(true);
    // Stored before initInitialThemeState() runs, so each test starts from the light theme.
    stores.preferences->setTheme("light");
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IGlobalRepository>(repository);
    sl().registerSingleton<IDioWrapper>(std::make_shared<UnreachableDio>());
    sl().registerSingleton<IAnalyticsService>(navigation.analytics);
    sl().registerSingleton<AppCubit>(app);
    app->initInitialThemeState();
    router = AppPages::create(location);
    tester.pumpWidget(AppThemeView{.child = ui::GoRouterView{.router = router}});
    tester.pump();
  }
  // Leaves the screen under test and lets the tree settle while the services are still registered,
  // then removes them in the reverse order of their registration. This clears the global locator
  // for the next Screens, which the tests that build one per loop pass depend on.
  ~Screens() {
    router->go("/login-screen");
    tester.pumpAndSettle();
    sl().unregister<AppCubit>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<IDioWrapper>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<ISharedPreferenceService>();
  }

  // Reads the theme at the element itself, so it proves that the change reached the widget tree
  // and not just the cubit's state.
  ui::Brightness brightnessAt(const ui::Finder& f) { return ui::Theme::of(tester.element(f)).brightness; }
  // True if the event was recorded at least once; neither its position nor its parameters are
  // checked.
  bool logged(const std::string& event) const {
    const auto& events = navigation.analytics->events;
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

// One tap has to show in four places: the cubit's state, the theme the widgets see, the stored
// preference and the request to the backend. The second tap checks the way back.
TEST(SettingsScreen, DarkModeChangesTheAppThemeAtOnceStoresItAndSavesIt) {
  Screens s("/activities-screen/settings-screen");
  ASSERT_TRUE(s.tester.any(find::text("Schedule Setup")));
  EXPECT_EQ(s.brightnessAt(find::text("Schedule Setup")), ui::Brightness::light);

  s.tester.tap(find::bySemanticsLabel("Dark mode"));
  s.tester.pump();
  EXPECT_EQ(s.app->state().selectedTheme, PlannoraThemeEnum::dark);
  EXPECT_EQ(s.brightnessAt(find::text("Schedule Setup")), ui::Brightness::dark);
  EXPECT_EQ(s.stores.preferences->getTheme(), "dark");
  ASSERT_EQ(s.repository->themes.size(), 1u);
  EXPECT_EQ(s.repository->themes[0].darkMode, ThemeModeEnum::on);

  s.tester.tap(find::bySemanticsLabel("Dark mode"));
  s.tester.pump();
  EXPECT_EQ(s.brightnessAt(find::text("Schedule Setup")), ui::Brightness::light);
  EXPECT_EQ(s.stores.preferences->getTheme(), "light");
  // The list keeps growing, so two entries after two taps mean one save for each tap, and the
  // newest is at index 1.
  ASSERT_EQ(s.repository->themes.size(), 2u);
  EXPECT_EQ(s.repository->themes[1].darkMode, ThemeModeEnum::off);
}

TEST(SettingsScreen, EachRowOpensItsScreen) {
  struct Case {
    const char* row;
    const char* location;
    const char* shown;  // a text of the opened screen
  };
  // Each location is paired with a text from the opened page, so a route that changes without
  // showing its page also fails.
  const Case cases[] = {
      {"Schedule Setup", "/activities-screen/settings-screen/general-screen", "Schedule type"},
      {"Personalize", "/activities-screen/settings-screen/personalize-screen", "Date format you prefer"},
      {"About", "/activities-screen/settings-screen/about-screen", "Legal"},
      {"Clear Account Data", "/activities-screen/settings-screen/clear-account-data-screen",
       "Are you sure you want to proceed?"},
  };
  // A new Screens for each row puts the app back at the settings hub; the trace names the row in a
  // failure message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Screens s("/activities-screen/settings-screen");
    s.tester.tap(find::text(c.row));
    s.tester.pump();
    s.tester.pump();
    EXPECT_EQ(s.router->location(), c.location);
    // Matches part of a text, so the table can hold a fragment of a longer sentence.
    EXPECT_TRUE(s.tester.any(find::textContaining(c.shown)));
  }
}

// The opener records the URIs it is given, so the test can read what the app asked the device to
// open.
TEST(SettingsScreen, SupportWritesToTheSupportTeam) {
  auto opener = std::make_shared<HeadlessUrlOpener>();
  // The launcher is set on Utils itself and would outlast this test. The inner block ends the
  // screens first, and then the launcher is reset to null so that later tests do not use this
  // opener.
  Utils::setUrlLauncher(std::make_shared<DeviceUrlLauncher>(opener));
  {
    Screens s("/activities-screen/settings-screen");
    s.tester.tap(find::text("Support"));
    s.tester.pump();
    s.tester.pump();
    ASSERT_EQ(opener->opened().size(), 1u);
    // Compares the whole URI, so an added subject or body would fail here.
    EXPECT_EQ(opener->opened()[0].uri, std::string("mailto:") + kSupportEmailAddress);
    EXPECT_EQ(s.router->location(), "/activities-screen/settings-screen") << "the app stays where it was";
  }
  Utils::setUrlLauncher(nullptr);
}

// Opens the page by its parent portal route and looks for two of the section titles that
// AboutScreenState builds.
TEST(ParentAboutRoute, ShowsTheSameAboutPageAsTheStudentSettings) {
  Screens s("/parent-portal-profile-screen/parent-portal-about-screen");
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Legal")));
  EXPECT_TRUE(s.tester.any(find::text("About Plannora")));
}

// Runs a single teardown step without the app around it, so the notification service is the one
// service registered here.
TEST(AccountTeardownSteps, SigningOutCancelsTheLocalReminders) {
  ui::WidgetTester tester;
  TempDataDir data;
  auto notifications = std::make_shared<HeadlessLocalNotifications>(data.path() / "local_notifications.json");
  sl().registerSingleton<LocalNotifications>(notifications);
  // Two hours ahead, so neither reminder falls due during the test; the second is one second after
  // the first. An empty list at the end therefore comes from the cancelling.
  const auto later = DateTime::now().add(std::chrono::hours(2)).millisecondsSinceEpoch();
  ASSERT_TRUE(notifications->schedule({.id = 1, .title = "Maths starts in 10 minutes", .fireAtMs = later}));
  ASSERT_TRUE(notifications->schedule({.id = 2, .title = "Essay due tomorrow", .fireAtMs = later + 1000}));
  ASSERT_EQ(notifications->pending().size(), 2u);

  AccountTeardownSteps steps = makeAccountTeardownSteps();
  // The step can be unset, so this is asserted before it is called.
  ASSERT_TRUE(steps.cancelLocalNotifications);
  bool done = false;
  // The callback gets a null exception pointer on success. The flag stays false both when the step
  // throws and when it does not finish, so one check covers the two.
  spawn(tester.executor(), steps.cancelLocalNotifications(), [&](std::exception_ptr error) { done = !error; });
  tester.runAsync();
  EXPECT_TRUE(done);
  EXPECT_TRUE(notifications->pending().empty());
  sl().unregister<LocalNotifications>();
}

// The sign-out is followed to its visible end: the sign-in page is shown, the backend got exactly
// one logout, and the analytics event was recorded.
TEST(ProfileScreen, ShowsTheSignedInStudentAndSignsOut) {
  Screens s("/profile-screen");
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Ada Lovelace")));
  EXPECT_TRUE(s.tester.any(find::text("Custom App Icon")));

  s.tester.tap(find::text("Log out"));
  s.tester.pump();
  s.tester.pump();
  EXPECT_EQ(s.router->location(), "/onboarding-sign-in-screen");
  EXPECT_EQ(s.repository->logouts, 1);
  EXPECT_TRUE(s.logged("user_log_out"));
}

TEST(ProfileScreen, AFailedLoadSaysSoAndLeavingLeavesNothingRunning) {
  Screens s("/activities-screen");
  // Replaced after the app has started but before the profile is opened, which is why this test
  // begins on the activities screen.
  s.repository->profile = std::unexpected(serverFailure("Profile is unavailable"));
  s.tester.tap(find::bySemanticsLabel("Profile"));
  s.tester.pump();
  s.tester.pump();
  EXPECT_EQ(s.router->location(), "/profile-screen");
  // Checks the toast as well as the message, so the same words elsewhere on the page would not be
  // enough.
  EXPECT_TRUE(s.tester.any(find::byType<ui::ToastView>()));
  EXPECT_TRUE(s.tester.any(find::text("Profile is unavailable")));
  // Back to the menu with the toast still up: the tester's end checks that nothing is left
  // pending once the tree is gone.
  s.router->pop();
  s.tester.pump();
  EXPECT_EQ(s.router->location(), "/activities-screen");
}

// The change of e-mail as the backend answers it: every request succeeds and is recorded.
class ChangeEmailRequests final : public IUseCase<ChangeEmailResponseModel, ChangeEmailRequestParams> {
 public:
  std::vector<ChangeEmailRequestParams> sent;
  Task<Result<ChangeEmailResponseModel>> call(ChangeEmailRequestParams params) override {
    sent.push_back(params);
    co_return ChangeEmailResponseModel{.success = true};
  }
};

// Refuses whatever code it gets, so this test follows the refusal and not the way to the home
// page.
class VerifyCode final : public IUseCase<AuthResponseModel, VerifyEmailParams> {
 public:
  Task<Result<AuthResponseModel>> call(VerifyEmailParams) override {
    co_return std::unexpected(serverFailure("Invalid OTP"));
  }
};

// Follows the whole flow on a clock the test moves by pump(): form, code page, countdown, a new
// code and a refused code.
TEST(ChangeEmailScreen, SendAgainWaitsThirtySecondsAfterEachCode) {
  auto requests = std::make_shared<ChangeEmailRequests>();
  auto cubit = std::make_shared<ChangeEmailScreenCubit>(
      ChangeEmailScreenCubit::Deps{.changeEmail = requests, .verifyOtp = std::make_shared<VerifyCode>()});
  // Registered before the app is built, since both e-mail pages fetch it from the locator, and
  // removed after the inner block has closed them.
  sl().registerSingleton<ChangeEmailScreenCubit>(cubit);
  {
    Screens s("/login-screen");
    (void)s.router->push("/change-email-screen", std::string("ada@example.com"));
    s.tester.pump();
    const auto field = find::byType<ui::TextField>();
    // Has to equal the address given to push() above; otherwise the form's validator answers
    // "Email doesn't match".
    s.tester.enterText(field.at(0), "ada@example.com");  // existing, password, new
    s.tester.enterText(field.at(1), "secret-1");
    s.tester.enterText(field.at(2), "ada@new.example");
    // The words are both the page title and the button's label; the button is built after the
    // title, so last() picks it.
    s.tester.tap(find::text("Change Email").last());
    s.tester.pump();
    s.tester.pump();
    ASSERT_EQ(requests->sent.size(), 1u);
    EXPECT_EQ(s.router->location(), "/change-email-verify-otp-screen");
    EXPECT_TRUE(s.tester.any(find::text("Resend in 0:30")));

    // After 29 of the 30 ticks one second is left and the link must still be absent. The next
    // second is the tick that reaches zero and swaps the countdown for "Send again".
    s.tester.pump(29s);
    EXPECT_TRUE(s.tester.any(find::text("Resend in 0:01")));
    EXPECT_FALSE(s.tester.any(find::text("Send again")));
    s.tester.pump(1s);
    ASSERT_TRUE(s.tester.any(find::text("Send again")));

    s.tester.tap(find::text("Send again"));
    s.tester.pump();
    ASSERT_EQ(requests->sent.size(), 2u);
    // The second request is built without typing again, so equality shows that the entries were
    // kept.
    EXPECT_EQ(requests->sent[1], requests->sent[0]) << "the same entries ask for the new code";
    EXPECT_TRUE(s.tester.any(find::text("Verification code sent.")));
    EXPECT_TRUE(s.tester.any(find::text("Resend in 0:30")));
    EXPECT_FALSE(s.tester.any(find::text("Send again")));

    // The code field takes digits only; a refused code says so and the screen stays.
    s.tester.pump(2s);  // the toast goes
    // Narrowed to the field inside the PinCodeField, so the text fields of the e-mail form cannot
    // match.
    s.tester.enterText(find::descendant(find::byType<PinCodeField>(), find::byType<ui::TextField>()), "12ab34");
    s.tester.pump();
    EXPECT_EQ(s.tester.state<PinCodeFieldState>(find::byType<PinCodeField>()).widget().controller->text(), "1234");
    s.tester.tap(find::text("Continue Verification"));
    s.tester.pump();
    // This is the page's own fixed text for a refused code; its listener does not read the error
    // message in that case.
    EXPECT_TRUE(s.tester.any(find::text("Invalid OTP")));
    EXPECT_EQ(s.router->location(), "/change-email-verify-otp-screen");
  }
  sl().unregister<ChangeEmailScreenCubit>();
}

class ChangePasswordRequests final : public IUseCase<ChangePasswordResponseModel, ChangePasswordRequestParams> {
 public:
  std::vector<ChangePasswordRequestParams> sent;
  Task<Result<ChangePasswordResponseModel>> call(ChangePasswordRequestParams params) override {
    sent.push_back(params);
    co_return ChangePasswordResponseModel{};
  }
};

// The expected verdict comes from ValidationUtils for each password in the shared table, and the
// screen has to agree in both directions: a valid password is sent, an invalid one is stopped with
// the rule's text.
TEST(ChangePasswordScreen, StatesTheRuleAndRefusesInItsWordsExactlyWhatTheRuleRefuses) {
  for (const auto& c : testing::kPasswordRuleCases) {
    SCOPED_TRACE(c.note);
    const bool keepsTheRule = ValidationUtils::isPasswordValid(c.password);
    auto requests = std::make_shared<ChangePasswordRequests>();
    // A new cubit and a new recorder for each case, so no entry or request carries over from the
    // case before.
    sl().registerSingleton<ChangePasswordScreenCubit>(std::make_shared<ChangePasswordScreenCubit>(requests));
    {
      Screens s("/login-screen");
      (void)s.router->push("/change-password-screen");
      s.tester.pump();
      s.tester.pump();  // the fields are cleared after the first frame
      // The baseline for the counts below: one match is the heading, and a second one is the
      // complaint under the field.
      ASSERT_EQ(s.tester.count(find::text(kPasswordRuleText)), 1u) << "the heading states the rule";
      const auto field = find::byType<ui::TextField>();
      s.tester.enterText(field.at(0), "Old-pass1");  // current, new, confirmation
      s.tester.enterText(field.at(1), c.password);
      // The confirmation repeats the new password, so a mismatch cannot be the reason for a
      // refusal.
      s.tester.enterText(field.at(2), c.password);
      s.tester.pump();
      s.tester.tap(find::text("Update password"));
      s.tester.pump();
      // Lets the request finish, so that the next frame can show its result.
      s.tester.runAsync();
      s.tester.pump();
      if (keepsTheRule) {
        EXPECT_EQ(s.tester.count(find::text(kPasswordRuleText)), 1u) << "no complaint under the field";
        ASSERT_EQ(requests->sent.size(), 1u);
        EXPECT_EQ(requests->sent[0], (ChangePasswordRequestParams{.oldPassword = "Old-pass1", .newPassword = c.password}));
        EXPECT_TRUE(s.tester.any(find::text("Password changed")));
      } else {
        EXPECT_EQ(s.tester.count(find::text(kPasswordRuleText)), 2u) << "the field says the rule it broke";
        // The refusal has to happen on the screen, before the use case is called.
        EXPECT_TRUE(requests->sent.empty());
      }
      s.tester.pump(5s);  // the toast goes
    }
    // The registration may already be gone after the screen has closed, so it is checked before it
    // is removed.
    if (sl().isRegistered<ChangePasswordScreenCubit>()) sl().unregister<ChangePasswordScreenCubit>();
  }
}

}  // namespace
}  // namespace account_screens_test
}  // namespace plannora
