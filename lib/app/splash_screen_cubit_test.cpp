// The first-route decision: where each kind of launch goes, what the session log says about it,
// and that nothing is decided before the consent flow has ended.
#include "lib/app/splash_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/network/one_shot.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/log.h"

namespace plannora {
namespace splash_screen_cubit_test {
namespace {

using testing::ShellStores;

// A use case that plays back prepared results and counts its calls, whatever parameter it is
// given.
template <class T, class P = NoParams>
class Scripted final : public IUseCase<T, P> {
 public:
  std::vector<Result<T>> answers;  // one per call; the last repeats
  int calls = 0;
  Task<Result<T>> call(P) override {
    // With two answers, calls 0, 1 and 2 read entries 0, 1 and 1. The list needs at least one
    // entry before the first call: for an empty one size() - 1 wraps to a huge number and no
    // longer bounds the index.
    Result<T> answer = answers[std::min<std::size_t>(calls, answers.size() - 1)];
    ++calls;
    co_return answer;
  }
};

// With hold unset the consent flow ends at once; with it set, the flow stays open until the test
// sets done. collect is the answer that lets the ads channel be activated.
class HeldConsent final : public IConsentManager {
 public:
  bool hold = false;
  bool collect = false;
  std::shared_ptr<OneShot<bool>> done = std::make_shared<OneShot<bool>>();
  Task<void> runConsentFlow(ui::BuildContext&) override {
    if (hold) {
      // The local copy keeps the OneShot alive in the coroutine's frame while it waits, even if
      // this object goes first.
      const auto waiting = done;
      Task<bool> wait = waiting->wait();
      co_await std::move(wait);
    }
  }
  Task<bool> canCollectAnalytics() override { co_return collect; }
};

// The analytics service as the splash uses it: started, and asked to identify the stored user.
class CountingAnalytics final : public IAnalyticsService {
 public:
  int inits = 0, userLookups = 0;
  Task<void> init() override {
    ++inits;
    co_return;
  }
  Task<void> setUser(std::optional<std::string>) override {
    ++userLookups;
    co_return;
  }
  void logAppEvent(const std::string&, const boost::json::object&) override {}
  void logInAppMessagingEvent(const std::string&) override {}
  void logAppOpen() override {}
  Task<void> syncAcquisitionAttribution() override { co_return; }
};

// The tests tell users apart by role; the id is just a fixed filler.
UserModel userWithRole(UserTypes role) {
  UserModel u;
  u.id = "u1";
  u.userType = role;
  return u;
}

ProfileResponseModel profileWithRole(UserTypes role) {
  ProfileResponseModel p;
  p.success = true;
  p.data.userInfo = userWithRole(role);
  return p;
}

// One launch with its own stores and scripted services. A test fills in the answers, calls
// decide(), and then reads the counters. loggedIn has no default answer, and neither has
// storedUser, so a test must supply those its path reaches.
struct Launch {
  ShellStores stores;
  std::shared_ptr<Scripted<bool>> loggedIn = std::make_shared<Scripted<bool>>();
  std::shared_ptr<Scripted<UserModel>> storedUser = std::make_shared<Scripted<UserModel>>();
  std::shared_ptr<Scripted<ProfileResponseModel>> profile = std::make_shared<Scripted<ProfileResponseModel>>();
  std::shared_ptr<Scripted<bool, UserModel>> setUser = std::make_shared<Scripted<bool, UserModel>>();
  std::shared_ptr<HeldConsent> consent = std::make_shared<HeldConsent>();
  std::shared_ptr<CountingAnalytics> analytics = std::make_shared<CountingAnalytics>();
  std::vector<std::string> calls;
  // Stands in for the platform side of the channel: it records the method name and answers null,
  // so a test can see whether activation was requested.
  std::shared_ptr<AttributionChannel> ads = std::make_shared<AttributionChannel>(
      [this](std::string, std::string method, boost::json::value) -> Task<boost::json::value> {
        calls.push_back(method);
        co_return nullptr;
      });
  std::vector<std::string> sessionLines;
  std::shared_ptr<SplashScreenCubit> cubit;
  int rootContexts = 0;
  // The settings load of a restored session: counted, and held until `settingsLoaded` is set.
  int settingsLoads = 0;
  std::shared_ptr<OneShot<bool>> settingsLoaded = std::make_shared<OneShot<bool>>();

  Launch() {
    // By default storing a user succeeds and the profile request fails, so a test that needs a
    // profile must say so.
    setUser->answers = {true};
    profile->answers = {std::unexpected(NetworkFailure())};
    // The sink is global and captures this object, so the destructor has to remove it, and a
    // second Launch alive at the same time would take over the first one's lines.
    log::setLogSinkForTesting([this](std::string_view line) {
      // Debug lines are dropped, so tests can compare the session lines exactly.
      if (line.find("[session]") != std::string_view::npos) sessionLines.emplace_back(line);
    });
  }
  ~Launch() {
    // The cubit is closed while the members its callbacks point to still exist.
    if (cubit) cubit->close();
    log::setLogSinkForTesting({});
  }
  // Returns the state once the loop has nothing left to run. That is still initial when the
  // consent flow or the settings load is being held.
  SplashScreenState::Kind decide() {
    cubit = std::make_shared<SplashScreenCubit>(SplashScreenCubit::Deps{
        .userLoggedIn = loggedIn,
        .getLocalUserInfo = storedUser,
        .profileInfo = profile,
        .setUserInfo = setUser,
        .analytics = analytics,
        .consent = consent,
        .preferences = stores.preferences,
        .metaAdsActivate = ads,
        // No root navigator: the consent flow is skipped and the decision goes on.
        .rootContext = [this]() -> ui::BuildContext* {
          ++rootContexts;
          // decide() reaches runConsentFlow() only with a non-null context, so holding consent
          // needs some address here. HeldConsent ignores the parameter and nothing reads through
          // it; a consent double that used the context would need a real one.
          return consent->hold ? reinterpret_cast<ui::BuildContext*>(this) : nullptr;
        },
        .loadUserSettings = [this]() -> Task<void> {
          // Counted before the wait, so a test can see that the load was asked for while it is
          // still held.
          ++settingsLoads;
          const auto loaded = settingsLoaded;
          Task<bool> wait = loaded->wait();
          co_await std::move(wait);
        }});
    cubit->init();
    stores.manual->runUntilIdle();
    return cubit->state().kind;
  }
};

// Each row scripts the answers of one launch and checks the landing, the settings load and the
// exact session lines. An empty storedUser or profile list means the row does not script that
// source.
TEST(SplashScreenCubit, DecidesTheFirstRoute) {
  struct Case {
    const char* note;
    std::vector<Result<bool>> loggedIn;
    std::optional<std::string> guestId;
    std::vector<Result<UserModel>> storedUser;
    std::vector<Result<ProfileResponseModel>> profile;
    SplashScreenState::Kind expected;
    std::vector<std::string> sessionLines;
  };
  // A row that lists this failure once gets it on both reads, because the last answer repeats; a
  // row that adds true after it models a keychain that opens after the unlock.
  const Failure locked = CacheFailure("keychain locked");
  const Case cases[] = {
      {"signed-in student", {true}, std::nullopt, {userWithRole(UserTypes::student)}, {}, SplashScreenState::Kind::loggedIn, {}},
      {"signed-in parent", {true}, std::nullopt, {userWithRole(UserTypes::parent)}, {}, SplashScreenState::Kind::parentLoggedIn, {}},
      {"a guest with a token stays in onboarding", {true}, "guest-1", {userWithRole(UserTypes::student)}, {},
       SplashScreenState::Kind::onboarding, {}},
      {"an empty guest id is no guest", {true}, "", {userWithRole(UserTypes::student)}, {}, SplashScreenState::Kind::loggedIn, {}},
      {"first run: nobody signed in", {false}, std::nullopt, {}, {}, SplashScreenState::Kind::onboarding, {}},
      {"keychain readable after unlock", {std::unexpected(locked), true}, std::nullopt,
       {userWithRole(UserTypes::parent)}, {}, SplashScreenState::Kind::parentLoggedIn,
       {"[session] kept: splash: keychain unreadable, waiting for unlock"}},
      {"keychain unreadable after unlock", {std::unexpected(locked)}, std::nullopt, {}, {}, SplashScreenState::Kind::login,
       {"[session] kept: splash: keychain unreadable, waiting for unlock",
        "[session] cleared: splash: keychain unreadable after unlock (keychain locked)"}},
      {"unreadable stored user of a parent: the server's profile decides", {true}, std::nullopt,
       {std::unexpected(CacheFailure("bad json"))}, {profileWithRole(UserTypes::parent)}, SplashScreenState::Kind::parentLoggedIn, {}},
      {"unreadable stored user and no profile: sign in, never the student dashboard", {true}, std::nullopt,
       {std::unexpected(CacheFailure("bad json"))}, {std::unexpected(NetworkFailure())}, SplashScreenState::Kind::login,
       {"[session] kept: splash: stored user unreadable and profile unavailable (No Internet Connection)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new Launch for each row starts the counters, stores and log lines from nothing.
    Launch launch;
    launch.loggedIn->answers = c.loggedIn;
    // An empty string still goes through the setter, which keeps the "empty guest id" row distinct
    // from the rows with no id at all.
    if (c.guestId) launch.stores.run(launch.stores.preferences->setGuestSessionId(*c.guestId));
    // Scripted needs at least one answer, so rows without a stored user get a blank one.
    launch.storedUser->answers = c.storedUser.empty() ? std::vector<Result<UserModel>>{UserModel{}} : c.storedUser;
    if (!c.profile.empty()) launch.profile->answers = c.profile;
    // Set before the launch, so the settings wait ends at once and decide() can run to its end.
    launch.settingsLoaded->set(true);
    EXPECT_EQ(launch.decide(), c.expected);
    // Only a signed-in landing loads the user's settings first.
    const bool signedIn = c.expected == SplashScreenState::Kind::loggedIn || c.expected == SplashScreenState::Kind::parentLoggedIn;
    // Onboarding, guest and sign-in landings must not ask for settings at all, hence the exact
    // zero.
    EXPECT_EQ(launch.settingsLoads, signedIn ? 1 : 0);
    EXPECT_EQ(launch.sessionLines, c.sessionLines);
  }
}

// settingsLoaded is left unset at first, which stops the cubit between finding the role and
// emitting it.
TEST(SplashScreenCubit, ARestoredSessionLandsOnlyAfterItsSettingsAreLoaded) {
  Launch launch;
  launch.loggedIn->answers = {true};
  launch.storedUser->answers = {userWithRole(UserTypes::student)};
  EXPECT_EQ(launch.decide(), SplashScreenState::Kind::initial);  // the settings are still on their way
  EXPECT_EQ(launch.settingsLoads, 1);
  launch.settingsLoaded->set(true);
  launch.stores.manual->runUntilIdle();
  // Releasing the load is the only change since the first check, so the landing can be put down to
  // it.
  EXPECT_EQ(launch.cubit->state().kind, SplashScreenState::Kind::loggedIn);
  EXPECT_EQ(launch.settingsLoads, 1);
}

TEST(SplashScreenCubit, AProfileFetchedForAnUnreadableUserIsStoredAgain) {
  Launch launch;
  launch.loggedIn->answers = {true};
  launch.storedUser->answers = {std::unexpected(CacheFailure("bad json"))};
  launch.profile->answers = {profileWithRole(UserTypes::parent)};
  launch.settingsLoaded->set(true);
  EXPECT_EQ(launch.decide(), SplashScreenState::Kind::parentLoggedIn);
  // One call shows that the fetched profile was written back, so a later launch can read the role
  // locally.
  EXPECT_EQ(launch.setUser->calls, 1);
}

// Runs the same held launch with and without permission to collect; only the ads activation may
// differ.
TEST(SplashScreenCubit, WaitsForTheConsentFlowAndActivatesAdsOnlyWithConsent) {
  for (bool collect : {false, true}) {
    SCOPED_TRACE(collect ? "analytics allowed" : "analytics not allowed");
    Launch launch;
    launch.loggedIn->answers = {true};
    launch.storedUser->answers = {userWithRole(UserTypes::student)};
    // This also makes rootContext return a non-null pointer; with null the flow would be skipped
    // and there would be nothing to wait for.
    launch.consent->hold = true;
    launch.consent->collect = collect;
    launch.settingsLoaded->set(true);
    EXPECT_EQ(launch.decide(), SplashScreenState::Kind::initial);  // consent pending: nothing decided
    // Not even the session has been read yet, which shows the consent flow comes before the
    // keychain and not just before the emit.
    EXPECT_EQ(launch.loggedIn->calls, 0);
    launch.consent->done->set(true);
    launch.stores.manual->runUntilIdle();
    EXPECT_EQ(launch.cubit->state().kind, SplashScreenState::Kind::loggedIn);
    // Activation is spawned rather than awaited; running the loop until idle is what guarantees it
    // has happened by this check.
    EXPECT_EQ(launch.calls, collect ? std::vector<std::string>{"activate"} : std::vector<std::string>{});
    // Analytics start and the user call are expected once in both runs, since decide() makes them
    // before it asks about consent.
    EXPECT_EQ(launch.analytics->inits, 1);
    EXPECT_EQ(launch.analytics->userLookups, 1);
  }
}

}  // namespace
}  // namespace splash_screen_cubit_test
}  // namespace plannora
