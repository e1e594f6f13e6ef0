// The app-wide state: the stored theme at start, a theme from the user's settings applied to
// the app and handed to the widgets, the settings and subjects put into their notifiers, and a
// sign-in that waits only when the theme changes.
#include "lib/shell/app_cubit.h"

#include <gtest/gtest.h>

#include "lib/network/one_shot.h"
#include "lib/shell/shell_stores_testing.h"

namespace plannora {
namespace app_cubit_test {
namespace {

using testing::ShellStores;

// Answers a call with a copy of the answer field and records the parameters. The field is read
// when the call runs, so a test can replace it between two fetches to go from success to failure.
template <class T, class P = NoParams>
class Scripted final : public IUseCase<T, P> {
 public:
  Result<T> answer;
  std::vector<P> calls;
  explicit Scripted(Result<T> a) : answer(std::move(a)) {}
  Task<Result<T>> call(P p) override {
    calls.push_back(p);
    co_return answer;
  }
};

SettingsScreenResponseModel settingsWithTheme(const char* theme) {
  SettingsScreenResponseModel r;
  r.success = true;
  r.data.darkMode.theme = theme;
  r.data.noOfWeeks.value = 2;
  return r;
}

// Order matters: the cubit is declared last because its initializer copies the pointers declared
// above it. pushWidgetTheme captures this, so an App must stay where it was built and not be
// copied or moved.
struct App {
  ShellStores stores;
  std::vector<std::string> widgetThemes;
  std::shared_ptr<Scripted<SettingsScreenResponseModel>> settings =
      std::make_shared<Scripted<SettingsScreenResponseModel>>(settingsWithTheme("dark"));
  // Starts as a failure, so a test that wants subjects has to set an answer first.
  std::shared_ptr<Scripted<ManageSubjectResponseModel>> subjects =
      std::make_shared<Scripted<ManageSubjectResponseModel>>(std::unexpected(NetworkFailure()));
  std::shared_ptr<Scripted<void, std::string>> preferDate = std::make_shared<Scripted<void, std::string>>(Result<void>{});
  std::shared_ptr<Scripted<void, std::string>> preferTime = std::make_shared<Scripted<void, std::string>>(Result<void>{});
  std::shared_ptr<SettingsDataNotifier> settingsData = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<PersonalizedSettingsNotifier> personalized = std::make_shared<PersonalizedSettingsNotifier>();
  std::shared_ptr<UsersSubjectsListNotifier> subjectList = std::make_shared<UsersSubjectsListNotifier>();
  std::shared_ptr<AppCubit> cubit = std::make_shared<AppCubit>(AppCubit::Deps{
      .preferences = stores.preferences,
      .getUserSettingsData = settings,
      .settingsData = settingsData,
      .personalizedSettings = personalized,
      .setUserPreferDate = preferDate,
      .setUserPreferTime = preferTime,
      .usersSubjects = subjectList,
      .getSubjectList = subjects,
      .pushWidgetTheme = [this](std::string theme) { widgetThemes.push_back(theme); }});
  ~App() { cubit->close(); }
};

TEST(AppCubit, StartsWithTheStoredTheme) {
  App app;
  app.stores.preferences->setTheme("dark");
  app.cubit->initInitialThemeState();
  EXPECT_EQ(app.cubit->state().selectedTheme, PlannoraThemeEnum::dark);
  app.stores.preferences->setTheme("Dark");  // an unknown name is the light theme
  app.cubit->initInitialThemeState();
  EXPECT_EQ(app.cubit->state().selectedTheme, PlannoraThemeEnum::light);
  // Reading the stored theme only emits; the widgets are told by onThemeChanged() alone.
  EXPECT_TRUE(app.widgetThemes.empty());
}

TEST(AppCubit, SettingsFromTheServerGoToTheNotifiersAndTheirThemeToTheAppAndTheWidgets) {
  App app;
  app.cubit->onGetUserSettingsDataGlobal();
  // The call returns nothing to await, so the manual loop is drained before the effects are
  // checked.
  app.stores.manual->runUntilIdle();
  EXPECT_EQ(app.cubit->state().selectedTheme, PlannoraThemeEnum::dark);
  EXPECT_EQ(app.widgetThemes, std::vector<std::string>{"dark"});
  EXPECT_EQ(app.stores.preferences->getTheme(), "dark");
  EXPECT_EQ(app.settingsData->value().darkMode.theme, "dark");
  // The 2 comes from settingsWithTheme(), by way of noOfWeeks.value.
  EXPECT_EQ(app.personalized->value().noOfWeeks, 2);
  EXPECT_EQ(app.preferDate->calls.size(), 1u);
  EXPECT_EQ(app.preferTime->calls.size(), 1u);

  // A failed fetch changes nothing.
  app.settings->answer = std::unexpected(NetworkFailure());
  app.cubit->onGetUserSettingsDataGlobal();
  app.stores.manual->runUntilIdle();
  // Still the one entry from the first fetch: without a theme onThemeChanged() is not called.
  EXPECT_EQ(app.widgetThemes.size(), 1u);
}

TEST(AppCubit, SubjectsFillTheirNotifierAndAFailureLeavesIt) {
  App app;
  // One placeholder subject makes the two outcomes differ: the failure keeps size 1, and the later
  // success with no subjects brings it to 0.
  app.subjectList->setValue({SubjectModel{}});
  app.cubit->onGetUserSubjectsDataGlobal();
  app.stores.manual->runUntilIdle();
  EXPECT_EQ(app.subjectList->value().size(), 1u);
  app.subjects->answer = ManageSubjectResponseModel{.success = true};
  app.cubit->onGetUserSubjectsDataGlobal();
  app.stores.manual->runUntilIdle();
  EXPECT_TRUE(app.subjectList->value().empty());
}

TEST(AppCubit, ResolvingTheThemeBeforeLandingWaitsOnlyForAChange) {
  // Light equals the default of AppState, so that round returns early with 0 emits; dark differs
  // and gives exactly 1.
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    App app;
    app.settings->answer = settingsWithTheme(theme);
    int emits = 0;
    auto subscription = app.cubit->stream().listen([&](const AppState&) { ++emits; });
    app.stores.run(app.cubit->resolveThemeBeforeLanding());
    const bool changed = std::string(theme) == "dark";
    EXPECT_EQ(emits, changed ? 1 : 0);
    EXPECT_EQ(app.cubit->state().selectedTheme, changed ? PlannoraThemeEnum::dark : PlannoraThemeEnum::light);
    // The 3-second timeout must be cancelled once the theme is applied, or one timer would stay
    // behind in the dark round.
    EXPECT_EQ(app.stores.manual->pendingTimers(), 0u);
  }
}

// A settings fetch that answers only when the test says so.
class HeldSettings final : public IUseCase<SettingsScreenResponseModel, NoParams> {
 public:
  std::shared_ptr<OneShot<bool>> release = std::make_shared<OneShot<bool>>();
  int calls = 0;
  Task<Result<SettingsScreenResponseModel>> call(NoParams) override {
    ++calls;
    // The coroutine holds its own pointer, so the OneShot outlives the suspension even if release
    // is replaced meanwhile.
    const auto waiting = release;
    Task<bool> wait = waiting->wait();
    co_await std::move(wait);
    SettingsScreenResponseModel answer = settingsWithTheme("dark");
    // Marks the held answer: the slow round checks that the flag is still false at the limit and
    // true after the release.
    answer.data.taskConfetti = true;
    co_return answer;
  }
};

TEST(AppCubit, ARestoredSessionLoadsItsSettingsOnceBeforeLandingAndWaitsNoLongerThanTheLimit) {
  for (bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "the answer comes after the limit" : "the answer comes in time");
    ShellStores stores;
    auto held = std::make_shared<HeldSettings>();
    auto settingsData = std::make_shared<SettingsDataNotifier>();
    std::vector<std::string> widgetThemes;
    // The date, time and personalized collaborators are left out, which also runs the branches
    // that skip them.
    auto cubit = std::make_shared<AppCubit>(AppCubit::Deps{
        .preferences = stores.preferences,
        .getUserSettingsData = held,
        .settingsData = settingsData,
        .pushWidgetTheme = [&](std::string theme) { widgetThemes.push_back(theme); }});
    bool landed = false;
    // The lambda captures nothing: captures would live in the lambda object, which is gone after
    // this statement, while parameters are copied into the coroutine frame. landed goes in as a
    // pointer so that the coroutine writes the test's own flag.
    spawn(stores.manual->executor(),
          [](std::shared_ptr<AppCubit> app, bool* landed) -> Task<void> {
            co_await app->loadSettingsBeforeLanding(std::chrono::seconds(4));
            *landed = true;
          }(cubit, &landed),
          "landing");
    stores.manual->runUntilIdle();
    EXPECT_EQ(held->calls, 1);
    EXPECT_FALSE(landed);  // the first screen waits for the settings
    // 3999 ms is one short of the 4-second limit; the slow round adds the last one to reach 4000.
    stores.manual->advance(std::chrono::milliseconds(3999));
    EXPECT_FALSE(landed);
    if (slow) {
      stores.manual->advance(std::chrono::milliseconds(1));
      EXPECT_TRUE(landed);  // the limit is reached: landing goes on without them
      EXPECT_FALSE(settingsData->value().taskConfetti);
    }
    held->release->set(true);  // the answer lands in the notifiers even after the limit
    stores.manual->runUntilIdle();
    EXPECT_TRUE(landed);
    EXPECT_TRUE(settingsData->value().taskConfetti);
    EXPECT_EQ(cubit->state().selectedTheme, PlannoraThemeEnum::dark);
    EXPECT_EQ(widgetThemes, std::vector<std::string>{"dark"});
    // Reaching the limit ends the wait and not the fetch, so the slow round also ends with one
    // call.
    EXPECT_EQ(held->calls, 1);
    // Covers both the landing limit and the 3-second theme wait.
    EXPECT_EQ(stores.manual->pendingTimers(), 0u);
    cubit->close();
  }
}

TEST(AppCubit, UserTypeAndDeepLinkReset) {
  App app;
  // The default is student, so parent shows a real change.
  app.cubit->onSetUserType(UserTypes::parent);
  EXPECT_EQ(app.cubit->state().userType, UserTypes::parent);
  app.cubit->onResetDeepLinkData();
  EXPECT_EQ(app.cubit->state().deepLinkData, DeepLinkData::empty);
}

}  // namespace
}  // namespace app_cubit_test
}  // namespace plannora
