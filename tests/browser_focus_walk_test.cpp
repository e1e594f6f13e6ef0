// The focus timer in Chromium with the host and the demo backend, as a signed-in student: a
// focus session (planted paused with ten minutes left) is started, the page is reloaded
// mid-session and the timer goes on from where it was, and when the interval ends the
// notification banner shows over the phone, the break runs, and a tap on the banner closes it.
// The host runs with its test hooks: the walk moves the App's clock ahead instead of waiting.
// The light run also asks Vexa through the device panel's voice shortcut and reads the reply.
// The timer and its settings screen are shot in both themes into build/browser/focus/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "browser_demo_session.h"
#include "host_test_server.h"
#include "lib/services/storage_keys.h"
#include "platform/device/preferences_store.h"

namespace plannora::testing {
namespace browser_focus_walk_test {
namespace {

// A phone the student used before, with a focus session paused ten minutes before its end (a
// 25-minute focus interval: the walk moves the clock ahead, and the real seconds a slow machine
// spends meanwhile never run it out early) and the alert sound on; `session` stored on it (a
// restored session), or signed out (the walk signs in through the sign-in screen).
void plantPhone(const std::string& dataDir, const Session* session, bool dark) {
  if (session) plantSession(dataDir, *session, dark);
  else prepareDevice(dataDir, dark);
  if (::testing::Test::HasFatalFailure()) return;
  auto prefs = PreferencesStore::open(std::filesystem::path(dataDir) / "preferences.sqlite");
  ASSERT_TRUE(prefs);
  ASSERT_TRUE((*prefs)->setString(
      storage_keys::kPomodoroSettings,
      R"({"pomodoroTimer":{"key":"25","value":"25 Minutes"},"shortBreakTimer":{"key":"2","value":"2 Minutes"},)"
      R"("longBreakTimer":{"key":"3","value":"3 Minutes"},"longBreakInterval":{"key":"2","value":"2 intervals"},)"
      R"("isAlertSound":true,"isPushNotification":false,"isStudyBreakPrompts":false})"));
  ASSERT_TRUE((*prefs)->setString(
      storage_keys::kPomodoroSession,
      R"({"pomodoroMode":"focus","isRunning":false,"endAt":null,"remainingSeconds":600,"totalSeconds":1500,"focusIntervals":1})"));
}

// What the student asks Vexa for through the voice shortcut.
constexpr const char* kVoiceRequest = "add maths homework due friday at 5pm";

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "focus"; }

TEST(BrowserFocus, ASessionSurvivesAReloadAndEndsWithItsBanner) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  std::filesystem::remove_all(shotsDir());
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const Session session = signIn(backend);
    ASSERT_FALSE(session.accessToken.empty());
    ASSERT_TRUE(setDarkMode(backend, session, dark));
    // The light run signs in through the sign-in screen; the dark run starts on the session the
    // phone kept (the restored-session path, without the sign-in's time).
    const bool throughScreen = !dark;
    HostProcess host({.backendUrl = backend.url(),
                      .prepareDataDir = [&](const std::string& dir) {
                        plantPhone(dir, throughScreen ? nullptr : &session, dark);
                      },
                      .testHooks = true});
    const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
    std::vector<std::string> args{host.url(), shotsDir().string(), dark ? "dark" : "light"};
    if (!dark) args.push_back(kVoiceRequest);
    CommandResult run = runBrowserScript("focus_walk.mjs", args, env);
    reportSignInTime(run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto result = boost::json::parse(line).as_object();
    const std::string text = boost::json::serialize(result);
    EXPECT_TRUE(result.at("errors").as_array().empty()) << text;
    EXPECT_EQ(result.at("pausedAt").as_string(), "10:00") << text;
    EXPECT_TRUE(result.at("running").as_bool()) << text;
    EXPECT_TRUE(result.at("continuedAfterReload").as_bool()) << text;
    EXPECT_EQ(result.at("banner").as_string(), "Focus session complete") << text;
    EXPECT_TRUE(result.at("breakAfterEnd").as_bool()) << text;
    EXPECT_TRUE(result.at("breakRunning").as_bool()) << "the break starts on its own: " << text;
    EXPECT_TRUE(result.at("bannerClosedByTap").as_bool()) << text;
    EXPECT_TRUE(result.at("breakPaused").as_bool()) << text;
    EXPECT_TRUE(result.at("settings").as_bool()) << text;
    if (!dark) {
      // The assistant proposes the task, the background worker adds it and says so.
      const std::string reply(result.at("voiceReply").as_string());
      EXPECT_TRUE(reply.starts_with("Done! Added ")) << text;
      EXPECT_NE(reply.find("homework"), std::string::npos) << text;
    }
    for (const auto& shot : result.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.as_string()))) << shot;
  }
}

}  // namespace
}  // namespace browser_focus_walk_test
}  // namespace plannora::testing
