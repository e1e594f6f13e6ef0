// The student tab host inside the app's router: tabs keep their stacks and a re-tap takes a tab
// back to its first page; deep links are acted on once (never replayed by a rebuilt tab host),
// a focus-timer link waits while another page is on top, and the link handler's table.
#include "lib/app/home_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/entries/entry_service_testing.h"
#include "lib/features/activity_lists/screens/list_screens_fakes_testing.h"
#include "lib/features/activity_lists/services/activities_dependencies.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"
#include "lib/features/calendar/screens/calendar_screen.h"
#include "lib/features/home/home_page_cubit_testing.h"
#include "lib/features/home/screens/home_page.h"
#include "lib/features/search/screens/search_screen.h"

#include "lib/app/app_pages.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/home_screen_cubit.h"
#include "lib/app/navigator_impl.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/parent_connect_invite_params.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/deep_link_handler.h"
#include "lib/shell/navigator_key.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace home_screen_test {
namespace {

namespace find = ui::find;

// Holds the user that the deep link handler looks up; with none set the lookup fails with
// CacheFailure, the case of a device without a stored user.
class StoredUserRepository final : public testing::FakeGlobalRepository {
 public:
  std::optional<UserModel> user;
  Task<Result<UserModel>> getUserInformation() override {
    if (!user) co_return std::unexpected(Failure(CacheFailure("no user")));
    co_return *user;
  }
};

// The app's router with the tab host's collaborators registered (removed again at the end).
struct App {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  // Only the link handler reads this repository; the one registered app-wide is searches.
  std::shared_ptr<StoredUserRepository> repository = std::make_shared<StoredUserRepository>();
  std::shared_ptr<DeepLinkNotifierModel> deepLinks = std::make_shared<DeepLinkNotifierModel>();
  std::shared_ptr<HomeFilterNotifier> homeFilter = std::make_shared<HomeFilterNotifier>();
  std::shared_ptr<CreateFlowOriginNotifier> createOrigin = std::make_shared<CreateFlowOriginNotifier>();
  // What the search page asks (nothing in these tests).
  std::shared_ptr<testing::ScriptedTaskPages> searches = std::make_shared<testing::ScriptedTaskPages>();
  std::vector<UserTypes> userTypes;
  std::shared_ptr<ui::GoRouter> router;
  // Optional so that the destructor can end this registration before it removes the collaborators,
  // instead of after its body as for an ordinary member.
  std::optional<testing::RegisteredEmptyDashboard> dashboard{std::in_place};

  // The registrations come before the router is built, so the pages find their collaborators at
  // first build. start is the first location; tests that need something in place before the tab
  // host appears begin on another page.
  explicit App(std::string start = "/home-screen") {
    sl().registerSingleton(deepLinks);
    sl().registerSingleton(homeFilter);
    sl().registerSingleton(createOrigin);
    sl().registerSingleton<IDioWrapper>(std::make_shared<testing::RecordingDioWrapper>());
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IGlobalRepository>(searches);
    // setUserType is recorded instead of applied, so a test can check both the type and how often
    // it was set.
    sl().registerSingleton(std::make_shared<DeepLinkHandler>(DeepLinkHandler::Collaborators{
        .getLocalUserInfo = std::make_shared<GetLocalUserInfoUseCase>(repository),
        .preferences = stores.preferences,
        .setUserType = [this](UserTypes type) { userTypes.push_back(type); }}));
    router = AppPages::create(std::move(start));
  }
  ~App() {
    router->go("/connect-student-explainer-screen");  // leave the tab host before its collaborators go
    // Lets the tab host be taken down, and its scope's dispose() run, while the registrations it
    // used still exist.
    tester.pumpAndSettle();
    dashboard.reset();
    sl().unregister<DeepLinkNotifierModel>();
    sl().unregister<HomeFilterNotifier>();
    sl().unregister<CreateFlowOriginNotifier>();
    sl().unregister<IDioWrapper>();
    sl().unregister<ISharedPreferenceService>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<DeepLinkHandler>();
  }
  void show() {
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    tester.pump();
  }
  // Acts as an arriving link: the notifier announces it, and the two frames give the tab host and
  // the page it opens time to build before the checks.
  void link(DeepLinkData data) {
    deepLinks->setValue(std::move(data));
    tester.pump();
    tester.pump();
  }
  // Needs a mounted navigator, so it is for use after show().
  ui::BuildContext& context() { return *navigatorKey().currentContext(); }
};

TEST(HomeScreen, TabsKeepTheirStacksAndARetapReturnsToTheFirstPage) {
  App app;
  app.show();
  // Puts a second page on the Home tab's stack, which the tab switch below has to keep.
  app.router->go("/home-screen/search_screen_route");
  app.tester.pump();
  EXPECT_TRUE(app.tester.any(find::byType<SearchScreen>()));

  app.tester.tap(find::bySemanticsLabel("Calendar"));
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/calendar-screen");
  EXPECT_TRUE(app.tester.any(find::byType<CalendarScreen>()));
  EXPECT_FALSE(app.tester.any(find::byType<SearchScreen>()));

  app.tester.tap(find::bySemanticsLabel("Home"));
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/home-screen/search_screen_route");

  // Home is already selected, so this tap returns to the first page, while the tap before it only
  // switched tabs.
  app.tester.tap(find::bySemanticsLabel("Home"));
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/home-screen");
  EXPECT_TRUE(app.tester.any(find::byType<HomePage>()));

  app.tester.tap(find::bySemanticsLabel("Apps"));
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/activities-screen");
}

TEST(HomeScreen, TheMiddleButtonOpensTheNewEntrySheetAboveTheTabs) {
  App app;
  app.show();
  app.router->go("/calendar-screen");
  app.tester.pump();
  app.tester.tap(find::bySemanticsLabel("New entry"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("New Task")));
  // The origin is the page under the sheet. The location checked next is the same, as opening the
  // sheet does not move the router.
  EXPECT_EQ(app.createOrigin->value(), std::optional<std::string>("/calendar-screen"));
  EXPECT_EQ(app.router->location(), "/calendar-screen");
  app.tester.tap(find::text("Classes"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("New Class")));
  // Pops through the app's navigator key, since the sheet lies above the tabs' own stacks.
  ui::Navigator::pop(*navigatorKey().currentContext());
  app.tester.pumpAndSettle();
  EXPECT_FALSE(app.tester.any(find::text("New Class")));
  EXPECT_EQ(app.createOrigin->value(), std::nullopt) << "an abandoned create flow leaves no origin behind";
}

TEST(HomeScreen, EachDeepLinkKindIsActedOnAndCleared) {
  using T = DeepLinkTypes;
  struct Case {
    const char* note;
    DeepLinkData link;
    std::optional<UserModel> storedUser;
    const char* location;  // where the router is afterwards
    const char* shown;     // a text on screen afterwards
  };
  // A default UserModel serves as the student, so only the parent sets its type.
  UserModel student;
  UserModel parent;
  parent.userType = UserTypes::parent;
  // A parent sign-up link depends on the stored user: a student stays on the home screen with a
  // message, while a parent, or nobody stored, goes to the landing page. A family link with an
  // empty token opens nothing, and is cleared like the others.
  const Case cases[] = {
      {"password reset", {T::passwordReset, "tok", ""}, {}, "/forgot-password-reset-screen", "Choose a new password"},
      {"verify e-mail", {T::verifyEmail, "tok", ""}, {}, "/email-verified-screen", "Oops!"},
      {"family join code", {T::parentConnectCode, "K7Q2", ""}, {}, "/parent-connect-invite-screen",
       "PARENT INVITE"},
      {"family invitation", {T::parentConnectInvite, "inv", ""}, {}, "/parent-connect-invite-screen",
       "PARENT INVITE"},
      {"family link without a token", {T::parentConnectCode, "", ""}, {}, "/home-screen", "You're all caught up"},
      {"parent sign-up as a student", {T::signUpParent, "", ""}, student, "/home-screen",
       "This account already exists."},
      {"parent sign-up as a parent", {T::signUpParent, "", ""}, parent, "/parent-portal-landing-screen",
       "Get started"},
      {"parent sign-up without a stored user", {T::signUpParent, "", ""}, {}, "/parent-portal-landing-screen",
       "Get started"},
      {"today's schedule", {T::currentClassTodaySchedule, "", ""}, {}, "/home-screen", "You're all caught up"},
      {"add a task", {T::dueTasksAddTask, "", ""}, {}, "/home-screen", "New Task"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new app for each case: the service locator is shared, so the previous one must have
    // removed its registrations in its destructor before these are made.
    App app;
    app.repository->user = c.storedUser;
    app.show();
    app.link(c.link);
    // The parent sign-up cases look up the stored user asynchronously, so the page may not be open
    // before this.
    app.tester.runAsync();
    app.tester.pump();
    EXPECT_EQ(app.router->location(), c.location);
    EXPECT_TRUE(app.tester.any(find::text(c.shown)));
    // Cleared in each case, also where no page opens; a link left here would be acted on again by
    // the next tab host.
    EXPECT_TRUE(app.deepLinks->value().isEmpty());
    app.tester.pump(std::chrono::seconds(3));  // a toast goes away by itself
    app.tester.pumpAndSettle();
  }
}

TEST(HomeScreen, ParentLinkSetsTheUserTypeOnlyWhenItOpensTheLanding) {
  App app;
  app.show();
  app.link({DeepLinkTypes::signUpParent, "", ""});
  app.tester.runAsync();
  // Comparing the whole list also proves the type was set once. No user is stored here, so the
  // lookup fails and the landing opens.
  EXPECT_EQ(app.userTypes, std::vector<UserTypes>{UserTypes::parent});
}

TEST(HomeScreen, DueTasksLinkSetsTheDashboardFilter) {
  App app;
  app.show();
  app.link({DeepLinkTypes::dueTasksSeeAll, "", ""});
  EXPECT_EQ(app.homeFilter->value(), DashboardScreenFiltersEnum::taskDue);
  EXPECT_TRUE(app.deepLinks->value().isEmpty());
}

TEST(HomeScreen, AHandledLinkIsNotReplayedByARebuiltTabHostButARepeatIsHandledAgain) {
  // Starts outside the tab host, so no listener of the tab host is there when the link is set.
  App app("/onboarding-sign-in-screen");
  app.show();
  // The link arrives before the tab host shows (while signing in); the tab host acts on it when
  // it starts.
  app.deepLinks->setValue({DeepLinkTypes::passwordReset, "tok", ""});
  app.router->go("/home-screen");
  app.tester.pump();
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/forgot-password-reset-screen");
  // The cleared value is what keeps the rebuilt tab host below from opening the page again.
  EXPECT_TRUE(app.deepLinks->value().isEmpty());

  // Sign-out and sign-in again: a new tab host, nothing to replay.
  app.router->go("/connect-student-explainer-screen");
  app.tester.pump();
  app.router->go("/home-screen");
  app.tester.pump();
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/home-screen");

  // The same link arriving again is a new arrival.
  app.link({DeepLinkTypes::passwordReset, "tok", ""});
  EXPECT_EQ(app.router->location(), "/forgot-password-reset-screen");
}

TEST(HomeScreen, AFocusTimerLinkWaitsWhileAnotherPageIsOnTop) {
  App app;
  app.show();
  // push() keeps the tab host underneath, where go() would replace it, so the link reaches a tab
  // host that is covered.
  auto ical = app.router->push("/i-cal-screen");
  app.tester.pump();
  app.link({DeepLinkTypes::pomodoroTimer, "", ""});
  EXPECT_EQ(app.router->location(), "/i-cal-screen");
  EXPECT_EQ(app.deepLinks->value().type, DeepLinkTypes::pomodoroTimer);  // still pending

  app.router->pop();
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/home-screen");
  // The next announcement of the link (the listener announces every arrival) opens it.
  app.deepLinks->setValue(DeepLinkData::empty);
  app.link({DeepLinkTypes::pomodoroTimer, "", ""});
  EXPECT_EQ(app.router->location(), "/pomodoro-timer-screen");
  EXPECT_TRUE(app.deepLinks->value().isEmpty());
}

TEST(HomeScreen, APendingFamilyInvitationOpensAfterSignIn) {
  App app("/connect-student-explainer-screen");
  // Saved before the tab host starts, as someone signed out who followed an invitation would have
  // it.
  ParentConnectInviteParams{.code = "K7Q2"}.saveAsPending(*app.stores.preferences);
  app.show();
  app.router->go("/home-screen");
  app.tester.pump();
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/parent-connect-invite-screen");
  // Opening the invitation used up the saved one, so a later start does not show it again.
  EXPECT_FALSE(ParentConnectInviteParams::takePending(*app.stores.preferences).has_value());
}

TEST(HomeScreen, TheFirstTourStepOffersScanOrManualWhileTheUserIsInTheSignUpFlow) {
  struct Case {
    const char* note;
    const char* choice;
    const char* location;  // where the tab host goes afterwards
  };
  const Case cases[] = {
      {"scan", "Scan your timetable", "/scan-schedule"},
      {"manual", "Add classes manually", "/add-new-event-screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto repository = std::make_shared<StoredUserRepository>();
    auto user = std::make_shared<UserDataModelNotifier>();
    UserModel signingUp;
    // loginFlow false marks the sign-up flow, in which the first tour step offers the choice.
    signingUp.loginFlow = false;
    user->setValue(signingUp);
    sl().registerSingleton(user);
    // Registered before the tab host, whose scope registers a cubit only if there is none, so the
    // test drives the very cubit the screen follows. With only profileInfo set, no time zone is
    // sent.
    auto cubit = HomeScreenCubit::create({.profileInfo = std::make_shared<ProfileInfoUseCase>(repository)});
    sl().registerSingleton(cubit);
    {
      // The inner block ends the app first; the cubit and user notifier are unregistered only
      // after the tab host that uses them is gone.
      App app;
      app.show();
      EXPECT_FALSE(app.tester.any(find::text("Choose how you’d like to get started")));
      cubit->onTutorialSectionChange(AppTutorialSectionEnum::homeFirstTutorial);
      app.tester.pump();
      EXPECT_TRUE(app.tester.any(find::text("Time to add your\n classes!")));
      // The tour's choice, above the dashboard (whose empty day offers a scan card of its own).
      app.tester.tap(find::bySemanticsLabel(c.choice).last());
      app.tester.pump(std::chrono::milliseconds(200));
      app.tester.pump();
      EXPECT_EQ(app.router->location(), c.location);
      EXPECT_FALSE(app.tester.any(find::text("Choose how you’d like to get started")));
    }
    sl().unregister<HomeScreenCubit>();
    sl().unregister<UserDataModelNotifier>();
  }
}

// Answers the profile of a signed-in student and counts the settings and subject requests.
class SignedInStudent final : public testing::FakeGlobalRepository {
 public:
  int profileRequests = 0;
  Task<Result<ProfileResponseModel>> getProfileInfo() override {
    ++profileRequests;
    ProfileResponseModel profile;
    profile.success = true;
    profile.data.userInfo.firstName = "Dee";
    co_return profile;
  }
};

// A use case that gives each call the same answer and counts the calls. P is the parameter type,
// NoParams unless given.
template <class T, class P = NoParams>
class Counted final : public IUseCase<T, P> {
 public:
  Result<T> answer;
  int calls = 0;
  explicit Counted(Result<T> a) : answer(std::move(a)) {}
  Task<Result<T>> call(P) override {
    ++calls;
    co_return answer;
  }
};

TEST(HomeScreen, WhileTheTabHostIsShownItsScopeLoadsTheProfileAndTheUsersSubjects) {
  auto student = std::make_shared<SignedInStudent>();
  auto user = std::make_shared<UserDataModelNotifier>();
  sl().registerSingleton(user);
  SettingsScreenResponseModel dark;
  dark.success = true;
  dark.data.darkMode.theme = "dark";
  auto settings = std::make_shared<Counted<SettingsScreenResponseModel>>(dark);
  // A failed answer is enough, as the test looks only at how often the subjects are requested.
  auto subjects = std::make_shared<Counted<ManageSubjectResponseModel>>(std::unexpected(NetworkFailure()));
  auto stored = std::make_shared<Counted<void, std::string>>(Result<void>{});
  int linkListeners = 0;
  {
    App app("/connect-student-explainer-screen");
    // Replaces the repository App registered, before the tab host can ask for one. App's
    // destructor unregisters by type, so it removes this one just as well.
    sl().unregister<IGlobalRepository>();
    sl().registerSingleton<IGlobalRepository>(student);
    auto appCubit = std::make_shared<AppCubit>(AppCubit::Deps{
        .preferences = app.stores.preferences,
        .listenToDeepLink = [&] { ++linkListeners; },
        .getUserSettingsData = settings,
        .settingsData = std::make_shared<SettingsDataNotifier>(),
        .personalizedSettings = std::make_shared<PersonalizedSettingsNotifier>(),
        .setUserPreferDate = stored,
        .setUserPreferTime = stored,
        .usersSubjects = std::make_shared<UsersSubjectsListNotifier>(),
        .getSubjectList = subjects});
    sl().registerSingleton(appCubit);
    app.show();
    // The start page lies outside the tab host, so its scope has registered nothing yet.
    EXPECT_FALSE(sl().isRegistered<HomeScreenCubit>());

    app.router->go("/home-screen");
    app.tester.pump();
    app.tester.pump();
    ASSERT_TRUE(sl().isRegistered<HomeScreenCubit>());
    EXPECT_TRUE(sl().isRegistered<CompleteTask>(kSeeAllCompleteTaskName));
    EXPECT_EQ(student->profileRequests, 1);
    EXPECT_EQ(user->value().firstName, "Dee");  // the dashboard's greeting reads it
    EXPECT_EQ(sl().get<HomeScreenCubit>()->state().homeScreenTasksState, HomeScreenTasksState::success);
    EXPECT_EQ(linkListeners, 1);
    EXPECT_EQ(subjects->calls, 1);

    app.router->go("/calendar-screen");  // a tab switch keeps the scope and asks nothing again
    app.tester.pump();
    EXPECT_TRUE(sl().isRegistered<HomeScreenCubit>());
    EXPECT_EQ(student->profileRequests, 1);
    EXPECT_EQ(subjects->calls, 1);

    app.router->go("/connect-student-explainer-screen");  // as a sign-out leaves the tab host
    // Leaving the tab host runs the scope's dispose(), which unregisters what it had registered
    // itself.
    app.tester.pumpAndSettle();
    EXPECT_FALSE(sl().isRegistered<HomeScreenCubit>());
    EXPECT_FALSE(sl().isRegistered<ProfileInfoUseCase>());
    EXPECT_FALSE(sl().isRegistered<CompleteTask>(kSeeAllCompleteTaskName));
    // Closed inside the block, while app, whose preferences it was given, still exists.
    appCubit->close();
    sl().unregister<AppCubit>();
  }
  // Last, because the tab host's cubit was given this notifier and App's teardown comes first.
  sl().unregister<UserDataModelNotifier>();
}

TEST(DeepLinkHandler, SignedOutFamilyLinksAreKeptAsThePendingInvitation) {
  struct Case {
    const char* note;
    DeepLinkData link;
    // What must be saved afterwards; nullopt when the link has no token to keep.
    std::optional<ParentConnectInviteParams> pending;
  };
  const Case cases[] = {
      {"join code", {DeepLinkTypes::parentConnectCode, "K7Q2", ""}, ParentConnectInviteParams{.code = "K7Q2"}},
      {"invitation", {DeepLinkTypes::parentConnectInvite, "inv-1", ""},
       ParentConnectInviteParams{.invitationToken = "inv-1"}},
      {"no token", {DeepLinkTypes::parentConnectInvite, "", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    App app("/get-started-screen");
    app.show();
    // Given only the preferences, so keeping the invitation must work without a user lookup or
    // setUserType.
    DeepLinkHandler handler({.preferences = app.stores.preferences});
    // Kept in a local so that the task lives until the checks are done.
    auto rest = handler.handle(c.link, app.context(), false);
    app.tester.pump();
    EXPECT_EQ(app.router->location(), "/get-started-screen");
    // Takes the saved invitation out and compares it: a join code fills code, an invitation fills
    // invitationToken, and without a token both sides are nullopt.
    EXPECT_EQ(ParentConnectInviteParams::takePending(*app.stores.preferences), c.pending);
  }
}

}  // namespace
}  // namespace home_screen_test
}  // namespace plannora
