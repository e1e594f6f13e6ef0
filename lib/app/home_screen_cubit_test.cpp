// The tab host's controller: the time zone's spaced retries, the profile load, the refresh
// signal and the tab switches.
#include "lib/app/home_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/app/global_repository_fake_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace home_screen_cubit_test {
namespace {

using namespace std::chrono_literals;

// Answers the cubit's three requests from values a test sets and records each one, so tests check
// counts, times and stored users without a backend.
class ScriptedRepository final : public testing::FakeGlobalRepository {
 public:
  int timeZoneFailuresLeft = 0;
  std::vector<std::int64_t> timeZoneCalls;  // clock micros of each request
  // Left empty, the request fails with ServerFailure, which is how the failure test gets its
  // error.
  std::optional<Result<ProfileResponseModel>> profile;
  int profileCalls = 0;
  std::vector<UserModel> stored;

  Task<Result<void>> updateTimeZone() override {
    timeZoneCalls.push_back(clock().nowMicros());
    // Counts down past zero: with 1, the first request sees 1 and fails, the second sees 0 and
    // succeeds.
    if (timeZoneFailuresLeft-- > 0) co_return std::unexpected(Failure(NetworkFailure()));
    co_return Result<void>{};
  }
  Task<Result<ProfileResponseModel>> getProfileInfo() override {
    ++profileCalls;
    co_return profile.value_or(std::unexpected(Failure(ServerFailure("offline"))));
  }
  Task<Result<bool>> setUserInformation(UserModel user) override {
    stored.push_back(user);
    co_return true;
  }
};

// Wires a cubit to the scripted repository and real notifiers. The hooks given to the cubit
// capture this, so the fixture must outlive the cubit's work, and each test closes its cubit
// before the fixture ends.
struct Fixture {
  ui::WidgetTester tester;  // brings the manual clock the cubit's waits run on
  std::shared_ptr<ScriptedRepository> repository = std::make_shared<ScriptedRepository>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<UserDataModelNotifier> userData = std::make_shared<UserDataModelNotifier>();
  std::shared_ptr<CalendarTabActivatedNotifier> calendarActivated = std::make_shared<CalendarTabActivatedNotifier>();
  int resets = 0;
  std::vector<std::string> steps;

  // Without the time zone use case create() sends nothing, so the profile and tab tests have no
  // retry timer running beside them.
  std::shared_ptr<HomeScreenCubit> make(bool withTimeZone = false) {
    return HomeScreenCubit::create(
        {.profileInfo = std::make_shared<ProfileInfoUseCase>(repository),
         .setUserInfo = std::make_shared<SetUserInfoUseCase>(repository),
         .setTimezone = withTimeZone ? std::make_shared<SetTimezoneUseCase>(repository) : nullptr,
         .refreshNotifyModel = refresh,
         .userDataModelNotifier = userData,
         .calendarTabActivatedNotifier = calendarActivated,
         .onProfileLoaded = [this](const UserModel& user) -> Task<void> {
           steps.push_back("profile loaded: " + user.firstName);
           co_return;
         },
         .resetListCubits = [this] { ++resets; }});
  }
  // Whole seconds since the first request, which must exist. A call 3,000,000 microseconds after
  // it gives 3.
  std::int64_t seconds(std::int64_t micros) const { return (micros - repository->timeZoneCalls.front()) / 1'000'000; }
};

ProfileResponseModel profileOf(std::string firstName) {
  ProfileResponseModel response;
  response.success = true;
  response.data.userInfo.firstName = std::move(firstName);
  return response;
}

TEST(HomeScreenCubit, TimeZoneUploadRetriesThreeTimesWithGrowingWaits) {
  struct Case {
    const char* note;
    int failures;
    std::vector<std::int64_t> requestSeconds;  // since the first request
  };
  // The waits add up: 0, then 0 + 1 = 1, 1 + 2 = 3 and 3 + 3 = 6. Ten failures are more than the
  // four requests can use up.
  const Case cases[] = {
      {"accepted at once", 0, {0}},
      {"accepted on the second try", 1, {0, 1}},
      {"never accepted: four requests, then silence", 10, {0, 1, 3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    f.repository->timeZoneFailuresLeft = c.failures;
    auto cubit = f.make(true);
    // Well past the last request at 6 seconds, so a fifth one would be recorded.
    f.tester.pump(20s);
    std::vector<std::int64_t> seen;
    for (auto at : f.repository->timeZoneCalls) seen.push_back(f.seconds(at));
    EXPECT_EQ(seen, c.requestSeconds);
    cubit->close();
  }
}

TEST(HomeScreenCubit, ClosingStopsTheTimeZoneRetries) {
  Fixture f;
  f.repository->timeZoneFailuresLeft = 10;
  auto cubit = f.make(true);
  // The requests at 0 and 1 second have failed and the next is due at 3, so close() falls inside
  // the two-second wait.
  f.tester.pump(1500ms);
  EXPECT_EQ(f.repository->timeZoneCalls.size(), 2u);
  cubit->close();
  // Passes both times, 3 and 6 seconds, at which an open cubit would have asked again.
  f.tester.pump(10s);
  EXPECT_EQ(f.repository->timeZoneCalls.size(), 2u);
}

TEST(HomeScreenCubit, ProfileLoadStoresAndPublishesTheUserBeforeSuccess) {
  Fixture f;
  f.repository->profile = profileOf("Ada");
  auto cubit = f.make();
  // create() alone does not load the profile; runTasks() does.
  EXPECT_EQ(cubit->state().homeScreenTasksState, HomeScreenTasksState::loading);
  cubit->runTasks();
  f.tester.runAsync();
  EXPECT_EQ(cubit->state().homeScreenTasksState, HomeScreenTasksState::success);
  EXPECT_EQ(cubit->state().profileData.userInfo.firstName, "Ada");
  ASSERT_EQ(f.repository->stored.size(), 1u);
  EXPECT_EQ(f.repository->stored[0].firstName, "Ada");
  EXPECT_EQ(f.userData->value().firstName, "Ada");
  EXPECT_EQ(f.steps, std::vector<std::string>{"profile loaded: Ada"});
  cubit->close();
}

TEST(HomeScreenCubit, ProfileLoadFailureIsTheFailedStateWithoutRetry) {
  Fixture f;
  auto cubit = f.make();
  cubit->runTasks();
  // No profile is scripted, so the load fails; thirty seconds leave room for a retry to show, and
  // one call proves there was none.
  f.tester.pump(30s);
  EXPECT_EQ(cubit->state().homeScreenTasksState, HomeScreenTasksState::failed);
  EXPECT_EQ(f.repository->profileCalls, 1);
  EXPECT_TRUE(f.repository->stored.empty());
  cubit->close();
}

TEST(HomeScreenCubit, RefreshSignalReloadsTheProfileAndIsSetBackToNone) {
  Fixture f;
  f.repository->profile = profileOf("Ada");
  auto cubit = f.make();
  cubit->listenToRefreshModel();
  // Acknowledged inside setValue itself, as the checks follow without a pump.
  f.refresh->setValue(RefreshModes::settings);
  EXPECT_EQ(f.refresh->value(), RefreshModes::none);
  EXPECT_EQ(f.repository->profileCalls, 0);

  f.repository->profile = profileOf("Grace");
  f.refresh->setValue(RefreshModes::profile);
  f.tester.runAsync();
  EXPECT_EQ(f.repository->profileCalls, 1);
  EXPECT_EQ(cubit->state().profileData.userInfo.firstName, "Grace");
  EXPECT_EQ(f.refresh->value(), RefreshModes::none);

  cubit->removeRefreshListener();
  // The count stays at 1 because the cubit no longer listens.
  f.refresh->setValue(RefreshModes::profile);
  f.tester.runAsync();
  EXPECT_EQ(f.repository->profileCalls, 1);
  cubit->close();
}

TEST(HomeScreenCubit, TabChangesResetTheFormsOnlyWhenLeavingTheNewEntryTab) {
  struct Step {
    int tab;
    int resets;          // total after the step
    bool calendarStamp;  // the calendar-activated notifier was (re)set by this step
  };
  // Starting from tab 0: 3 does nothing, 1 stamps, and 1 again is no entry. Entering 2 resets
  // nothing, leaving it for 0 makes the total 1, and the later move from 2 to 1 both resets (total
  // 2) and stamps.
  const Step steps[] = {{3, 0, false}, {1, 0, true}, {1, 0, false}, {2, 0, false}, {0, 1, false},
                        {2, 1, false}, {1, 2, true}, {3, 2, false}};
  Fixture f;
  auto cubit = f.make();
  int stamps = 0;
  f.calendarActivated->addListener([&] { ++stamps; });
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tab);
    const int before = stamps;
    f.tester.pump(1s);  // a new moment, so a stamp is a change
    cubit->onTabChangeListener(s.tab);
    EXPECT_EQ(cubit->state().selectedIndex, s.tab);
    EXPECT_EQ(f.resets, s.resets);
    EXPECT_EQ(stamps > before, s.calendarStamp);
  }
  cubit->onTutorialSectionChange(AppTutorialSectionEnum::homeFirstTutorial);
  EXPECT_EQ(cubit->state().selectedSection, AppTutorialSectionEnum::homeFirstTutorial);
  cubit->close();
}

}  // namespace
}  // namespace home_screen_cubit_test
}  // namespace plannora
