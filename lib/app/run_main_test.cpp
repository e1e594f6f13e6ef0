// Start-up as a user's launches see it: the first launch of an install wipes what an earlier
// install left in the keychain (one cleared-session line), the second launch does not; services
// that never get ready show the fallback app, whose "Try again" starts the app; and returning
// to the foreground re-fetches, checks for updates 2 seconds later and fires the foreground
// trigger only for a signed-in user.
#include "lib/app/run_main.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "lib/model/rules/date_formatter_util.h"
#include "lib/network/session_ui_handler.h"
#include "lib/services/shared_preference_service.h"
#include "lib/services/session_logger.h"
#include "lib/services/storage_keys.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/flavor.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/device/app_group_store.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"
#include "platform/device/temp_data_dir.h"
#include "platform/ui/flex.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace run_main_test {
namespace {

// Phone writes this as the dev flavour's environment file. The base URL is on the loopback
// interface, so API calls stay on this machine.
constexpr const char* kEnv =
    "BASE_URL=http://127.0.0.1:9\nTITLE=Plannora\nIOS_BUNDLE_ID=1\nIMAGES_BASE_URL=http://img/\n"
    "WEB_CLIENT_ID=w\nCLIENT_ID=c\nCLARITY_ID=k\n";

// The first page prints a fixed time (17:00 on the phone's clock) with the user's pattern when
// it is built, as every screen does.
struct FirstPage {
  // The time is formatted during build, so a new pattern shows up only if the page is built again.
  // Under "HH.mm" it reads "17.00".
  ui::Widget build(ui::BuildContext&) const {
    return ui::Column{
        .children = {ui::Text{.data = "first page"},
                     ui::Text{.data = DateFormatterUtil::userPreferTimeFormat(DateTime::local(2026, 12, 17, 17, 0))}}};
  }
};

// One launch of the app over a data directory that outlives it (a phone's storage).
struct Launch {
  // Declared first and so destroyed last: the platform below holds this tester's executor.
  ui::WidgetTester tester;
  std::shared_ptr<AppPlatform> platform = std::make_shared<AppPlatform>();
  std::shared_ptr<RecordingCrashReporter> crashes = std::make_shared<RecordingCrashReporter>();
  std::shared_ptr<ScriptedServiceReadiness> readiness = std::make_shared<ScriptedServiceReadiness>();
  std::shared_ptr<RecordingAnalyticsSink> analytics = std::make_shared<RecordingAnalyticsSink>();
  std::shared_ptr<FileRemoteConfigSource> remoteConfig;
  // Log lines that contain "[session]", in the order they were written.
  std::vector<std::string> sessionLines;
  // Counts the calls to platform->show, whether or not a frame has been pumped since.
  int shown = 0;

  // Prepares everything but starts nothing, so a test can still script the readiness answer before
  // it calls start.
  Launch(const std::filesystem::path& dataDir, const std::filesystem::path& envDir) {
    // The environment folder and the flavour are process-wide and must be set before start,
    // because runMain loads the environment file from them.
    setenv("PLANNORA_ENV_DIR", envDir.c_str(), 1);
    F::appFlavor = Flavor::dev;
    // The sink captures this Launch, so the destructor has to remove it.
    log::setLogSinkForTesting([this](std::string_view line) {
      if (line.find("[session]") != std::string_view::npos) sessionLines.emplace_back(line);
    });
    remoteConfig = std::make_shared<FileRemoteConfigSource>(dataDir);
    *platform = AppPlatform{
        .executor = tester.executor(),
        .dataDir = dataDir,
        .backendUrl = "http://127.0.0.1:9",
        .crashReporter = crashes,
        .readiness = readiness,
        .remoteConfig = remoteConfig,
        .analytics = analytics,
        .appLinks = std::make_shared<AppLinkSource>(),
        .systemChrome = std::make_shared<SystemChrome>(),
        .packageInfo = {.version = "1.0.0", .buildNumber = "120"},
        .urlOpener = std::make_shared<HeadlessUrlOpener>(),
        .connectivity = std::make_shared<ConnectivityMonitor>(),
        .deviceZone = []() -> Task<std::string> { co_return "Europe/Berlin"; },
        .makeRouter = [] {
          // Only two routes are needed: "/" for a normal start and the sign-in screen, where a
          // forced sign-out lands.
          return std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
              .routes = {ui::GoRoute{.path = "/",
                                     .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                       return FirstPage{};
                                     }},
                         ui::GoRoute{.path = "/onboarding-sign-in-screen",
                                     .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                       return ui::Text{.data = "sign in"};
                                     }}}});
        },
        .show = [this](ui::Widget root) {
          // Counted before the widget is attached, so a test can tell that nothing was shown from
          // a frame that is still to be pumped.
          ++shown;
          tester.binding().attachRootWidget(std::move(root));  // the test pumps the frame
        }};
  }
  // The order matters. The app's widgets are replaced first, so they are off the screen before
  // shutdownApp closes and unregisters the services they use. The process-wide hooks go last, so
  // none is left holding this launch's objects when the next one begins.
  ~Launch() {
    tester.pumpWidget(ui::Text{.data = "closed"});
    shutdownApp();
    F::resetForTesting();
    unsetenv("PLANNORA_ENV_DIR");
    setCrashHandler({});
    SessionLogger::setReporter({});
    log::setLogSinkForTesting({});
  }
  // Spawns the start and pumps twice without asking for time to pass. That is enough for a start
  // whose services are ready; one still waiting for them stays pending until the test advances the
  // clock.
  void start() {
    startApp(platform);
    tester.pump();
    tester.pump();
  }
  bool shows(const char* text) { return tester.any(ui::find::text(text)); }
};

// The storage that survives a launch. A test declares it before its Launch objects, so the folders
// are still there when each of them shuts down.
struct Phone {
  TempDataDir data, env;
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // launch reads it. The name goes with Flavor::dev, set by Launch.
  Phone() { std::ofstream(env.path() / ".env_dev") << kEnv; }
  // Opens the keychain file on its own, so tokens can be planted while no app is running. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void writeKeychain(const std::string& key, const std::string& value) {
    auto keychain = KeychainStore::open(data.path() / "keychain.sqlite");
    ASSERT_TRUE(keychain);
    ASSERT_TRUE((*keychain)->write(key, value));
  }
  std::optional<bool> firstRun() {
    auto prefs = PreferencesStore::open(data.path() / "preferences.sqlite");
    return (*prefs)->getBool(storage_keys::kFirstRun);
  }
};

TEST(RunMain, AFreshInstallWipesWhatAnEarlierInstallLeftOnce) {
  struct Case {
    const char* note;
    bool leftovers;
    // The exact session lines expected; an empty list means the launch must stay silent.
    std::vector<std::string> firstLaunchLines;
  };
  const Case cases[] = {
      {"an earlier install left tokens", true,
       {"[session] cleared: first run: wiped keychain left by a previous install"}},
      {"an empty keychain logs nothing", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // New folders for each case, so the first launch really is the first run of an install.
    Phone phone;
    if (c.leftovers) {
      phone.writeKeychain("__access_token__", "old-token");
      phone.writeKeychain("__refresh_token__", "old-refresh");
    }
    {
      // The inner scope ends this launch, shutdown included, before the second one opens the same
      // files.
      Launch first(phone.data.path(), phone.env.path());
      first.start();
      EXPECT_TRUE(first.shows("first page"));
      EXPECT_EQ(first.sessionLines, c.firstLaunchLines);
      // The wipe is the only error expected: one report when tokens were left over, none when the
      // keychain was empty.
      EXPECT_EQ(first.crashes->errors().size(), c.leftovers ? 1u : 0u);
      if (c.leftovers) {
        EXPECT_EQ(first.crashes->errors()[0].error,
                  "SessionClearedException: first run: wiped keychain left by a previous install");
        EXPECT_EQ(first.crashes->errors()[0].reason, "session cleared");
      }
      // Read through the store the running app registered, so the check covers what the app itself
      // would see.
      auto keychain = sl().get<KeychainStore>();
      EXPECT_TRUE(keychain->readAll()->empty());
      EXPECT_EQ(first.platform->systemChrome->preferredOrientations(),
                (std::vector<DeviceOrientation>{DeviceOrientation::portraitUp, DeviceOrientation::portraitDown}));
    }
    // The first launch leaves the flag stored as false; the second launch below must then wipe
    // nothing.
    EXPECT_EQ(phone.firstRun(), std::optional<bool>(false));

    // The second launch keeps what the user signed in with since.
    phone.writeKeychain("__access_token__", "new-token");
    Launch second(phone.data.path(), phone.env.path());
    second.start();
    EXPECT_TRUE(second.shows("first page"));
    EXPECT_TRUE(second.sessionLines.empty());
    // The token planted between the launches survives, and the empty session lines above show that
    // no clearing was logged.
    EXPECT_EQ(sl().get<KeychainStore>()->read("__access_token__").value(), std::optional<std::string>("new-token"));
  }
}

TEST(RunMain, ServicesThatNeverGetReadyShowTheFallbackAppAndTryAgainStarts) {
  Phone phone;
  Launch launch(phone.data.path(), phone.env.path());
  // Readiness never completes, so only the 20-second limit in runMain can end the wait.
  launch.readiness->setAnswer(ScriptedServiceReadiness::Answer::never);
  launch.start();
  // 19999 ms is one short of the limit, and the 1 ms pumped below makes it exactly 20000.
  launch.tester.pump(std::chrono::milliseconds(19999));
  EXPECT_FALSE(launch.shows("Update Google Play Services"));
  EXPECT_EQ(launch.shown, 0);
  launch.tester.pump(std::chrono::milliseconds(1));
  EXPECT_TRUE(launch.shows("Update Google Play Services"));
  EXPECT_TRUE(launch.shows(
      "This device's Google Play Services is out of date, so Plannora couldn't start. Please update it from the Play "
      "Store, then try again."));
  EXPECT_FALSE(sl().isRegistered<PreferencesStore>());  // nothing was registered

  // Still not ready: the retry times out again after 20 seconds.
  launch.tester.tap(ui::find::text("Try again"));
  launch.tester.pump(std::chrono::seconds(20));
  EXPECT_TRUE(launch.shows("Update Google Play Services"));
  // One call for the first start and one for the retry.
  EXPECT_EQ(launch.readiness->calls(), 2);

  // Changed only now, so the third attempt is the first to get past readiness and replace the
  // fallback app.
  launch.readiness->setAnswer(ScriptedServiceReadiness::Answer::ready);
  launch.tester.tap(ui::find::text("Try again"));
  launch.tester.pump();
  EXPECT_TRUE(launch.shows("first page"));
  EXPECT_FALSE(launch.shows("Update Google Play Services"));
  EXPECT_EQ(launch.readiness->calls(), 3);
}

// The update check is expected in both rounds; only the analytics trigger depends on the session.
TEST(RunMain, ReturningToTheForegroundRefreshesAndChecksForUpdates) {
  for (bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    Phone phone;
    {
      // A launch before, so this one is not the first run of the install.
      Launch before(phone.data.path(), phone.env.path());
      before.start();
    }
    // Written after the earlier launch has ended, because a first run would wipe it. This token
    // alone makes the round a signed-in one.
    if (signedIn) phone.writeKeychain("__access_token__", "token");
    Launch launch(phone.data.path(), phone.env.path());
    launch.start();
    // Three seconds outlast the two-second delay, so no check left over from the start can be
    // mistaken for the one under test.
    launch.tester.pump(std::chrono::seconds(3));  // the start's own update check: nothing to show
    EXPECT_FALSE(launch.shows("Update Available"));
    // Later counts are compared with this one, since the start has fetches of its own.
    const int fetches = launch.remoteConfig->fetches();
    // Drops the calls recorded during start-up, leaving only what the return to the foreground
    // triggers.
    launch.analytics->clear();

    // The server now recommends a newer build.
    std::ofstream(phone.data.path() / "remote_config.json") << R"({"APPLICATION_SOFT_UPDATE_VERSION_IOS": 125})";
    // The app has to leave the foreground first, so that resumed is a real return.
    launch.tester.setAppLifecycleState(ui::AppLifecycleState::paused);
    launch.tester.setAppLifecycleState(ui::AppLifecycleState::resumed);
    launch.tester.pump();
    // The fetch happens at once, with no two-second wait.
    EXPECT_EQ(launch.remoteConfig->fetches(), fetches + 1);
    EXPECT_EQ(launch.analytics->calls(),
              signedIn ? std::vector<std::string>{"trigger on_foreground"} : std::vector<std::string>{});
    // 1999 ms and then 1 ms put the dialog at exactly 2000 ms. The recommended build 125 is above
    // this launch's 120, so there is an update to offer.
    launch.tester.pump(std::chrono::milliseconds(1999));
    EXPECT_FALSE(launch.shows("Update Available"));
    launch.tester.pump(std::chrono::milliseconds(1));
    EXPECT_TRUE(launch.shows("Update Available"));
  }
}

// The patterns the settings store reach every formatted date and time of the running app at
// once, the page already on screen included, and leave with it.
TEST(RunMain, TheStoredDisplayPatternsFormatEveryDateAndTimeAtOnce) {
  // Two patterns and what they must make of 17:00 on 17 December 2026.
  struct Case {
    const char* datePattern;
    const char* timePattern;
    const char* time;
    const char* date;
  };
  // "h.mm a" turns hour 17 into "5.00 PM" and "HH.mm" keeps "17.00". The last two cases share a
  // time pattern and differ only in the date.
  const Case cases[] = {
      {"MMM d, y", "h.mm a", "5.00 PM", "Dec 17, 2026"},
      {"y, MMM d", "HH.mm", "17.00", "2026, Dec 17"},
      {"d MMM, y", "HH.mm", "17.00", "17 Dec, 2026"},
  };
  Phone phone;
  // Declared outside the launch's scope because it is formatted once more after the app has shut
  // down.
  DateTime at;
  {
    Launch launch(phone.data.path(), phone.env.path());
    launch.start();
    at = DateTime::local(2026, 12, 17, 17, 0);  // in the phone's zone, which start-up sets
    auto preferences = sl().get<ISharedPreferenceService>();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.timePattern);
      // Set through the app's own preference service. The two checks that follow come before any
      // pump, so the formatter must pick up the new patterns without waiting for a frame.
      preferences->setUserPreferDateFormat(c.datePattern);
      preferences->setUserPreferTimeFormat(c.timePattern);
      EXPECT_EQ(DateFormatterUtil::userPreferTimeFormat(at), c.time);
      EXPECT_EQ(DateFormatterUtil::userPreferDateFormat(at), c.date);
      // The page built before the choice shows it at the next frame.
      launch.tester.pump();
      // FirstPage prints the same 17:00 as the value above, so the expected text is the same.
      EXPECT_TRUE(launch.shows(c.time)) << "the page on screen is drawn again";
    }
  }
  // The app is gone: the default 12-hour pattern again.
  EXPECT_EQ(DateFormatterUtil::userPreferTimeFormat(at),
            DateFormatterUtil::toAMPMUpperCase(DateFormatterUtil::customDateFormat(at, "h.mm a")));
}

TEST(RunMain, AForcedSignOutBlanksTheWidgetsResetsTheThemeAndGoesToSignIn) {
  Phone phone;
  Launch launch(phone.data.path(), phone.env.path());
  launch.start();
  auto widgets = sl().get<AppGroupStore>();
  // Fills the widget store with content the sign-out must blank, plus a theme it must leave alone.
  ASSERT_TRUE(widgets->setString("_todoSnapshotJson", R"({"entries":[1]})"));
  ASSERT_TRUE(widgets->setString("_upnextTitle", "Essay"));
  ASSERT_TRUE(widgets->setString("dueTasksTimelineJson", R"({"entries":[{"title":"Essay","id":"t","itemColor":"#78909C"}]})"));
  ASSERT_TRUE(widgets->setString("_theme", "dark"));
  // Taken after the writes above, so a later increase comes from what follows.
  const std::int64_t reloadsBefore = widgets->reloadGeneration("GlanceWidget").value();
  auto app = sl().get<AppCubit>();
  // Gives the sign-out a theme to undo: the cubit is dark while the stored choice is light.
  app->onThemeChanged(PlannoraThemeEnum::dark);  // the stored theme stays light
  // The status bar follows at the next frame, so its icons are still dark here and turn light, to
  // suit the dark theme, after the pump.
  EXPECT_EQ(launch.platform->systemChrome->overlayStyle().statusBarIconBrightness, StatusBarBrightness::dark);
  launch.tester.pump();
  EXPECT_EQ(launch.platform->systemChrome->overlayStyle().statusBarIconBrightness, StatusBarBrightness::light);

  bool done = false;
  // The callback sets done only when the task ended without an exception, so a sign-out that threw
  // and one that never finished both fail the check below.
  spawn(launch.tester.executor(), sl().get<SessionUiHandler>()->goToSignIn(), [&](std::exception_ptr e) { done = !e; });
  launch.tester.pump();
  launch.tester.pump();
  EXPECT_TRUE(done);
  EXPECT_TRUE(launch.shows("sign in"));
  EXPECT_EQ(app->state().selectedTheme, PlannoraThemeEnum::light);
  // Blanked means that an empty string is stored; the key is not removed, which would read as
  // nullopt.
  EXPECT_EQ(widgets->getString("_todoSnapshotJson").value(), std::optional<std::string>(""));
  EXPECT_EQ(widgets->getString("_upnextTitle").value(), std::optional<std::string>(""));
  EXPECT_EQ(widgets->getString("dueTasksTimelineJson").value(), std::optional<std::string>(""));
  // Compared with greater-than, so the test does not depend on how many reloads a sign-out asks
  // for.
  EXPECT_GT(widgets->reloadGeneration("GlanceWidget").value(), reloadsBefore) << "every widget redraws";
  EXPECT_EQ(widgets->getString("_theme").value(), std::optional<std::string>("dark"));  // stays
}

}  // namespace
}  // namespace run_main_test
}  // namespace plannora
