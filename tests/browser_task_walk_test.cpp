// The task form of the new-entry hub in Chromium against the demo backend, signed in as the
// demo student: the tab bar's middle button opens the hub on its Tasks page, a weekly repeat
// shows the repeat panel whose weekday chips select on a tap, and the subject sheet opened over
// the hub spans the screen with the subjects in view; a tap picks one. Each step is shot in the
// light and the dark theme into build/browser/tasks/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_task_walk_test {
namespace {

TEST(BrowserTaskWalk, TheHubOpensOnTheTaskFormWithItsRepeatPanelAndSubjectSheet) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "tasks";
  std::filesystem::remove_all(dir);
  for (const bool dark : {false, true}) {
    const std::string theme = dark ? "dark" : "light";
    SCOPED_TRACE(theme);
    const std::string title = "Vocabulary " + theme;
    // The light run signs in through the sign-in screen; the dark run starts on the session the
    // phone kept (the restored-session path, without the sign-in's time).
    const bool throughScreen = !dark;
    HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& data) {
                        if (throughScreen) prepareDevice(data, dark);
                        else plantSession(data, session, dark);
                      }});
    const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
    CommandResult run = runBrowserScript("task_walk.mjs", {host.url(), dir.string(), theme, title}, env);
    reportSignInTime(run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto result = boost::json::parse(line).as_object();
    EXPECT_TRUE(result.at("errors").as_array().empty()) << line;
    EXPECT_TRUE(result.at("repeat").as_bool()) << line;
    const auto& shots = result.at("shots").as_array();
    ASSERT_GE(shots.size(), 3u) << line;
    const std::string hub = boost::json::serialize(shots[1].at("texts"));
    EXPECT_NE(hub.find("New Task"), std::string::npos) << hub;
    EXPECT_NE(hub.find("Save task"), std::string::npos) << hub;
    const std::string repeat = boost::json::serialize(shots[2].at("texts"));
    EXPECT_NE(repeat.find("FREQUENCY"), std::string::npos) << repeat;
    EXPECT_NE(repeat.find("START DATE"), std::string::npos) << repeat;
    EXPECT_TRUE(result.at("weekdaySelected").as_bool()) << line;
    const auto& sheet = result.at("subjectSheet").as_object();
    EXPECT_GT(sheet.at("doneRight").to_number<double>(), 0.8) << "the subject sheet spans the screen: " << line;
    const std::string rows = boost::json::serialize(sheet.at("rows"));
    EXPECT_NE(rows.find("Mathematics"), std::string::npos) << "the demo subjects show in the sheet: " << rows;
    const std::string picked(result.at("subject").as_string());
    EXPECT_EQ(picked, "Art") << "the first demo subject: " << rows;
    const std::string after = boost::json::serialize(shots.back().at("texts"));
    EXPECT_EQ(after.find("Select Subject"), std::string::npos) << "the sheet closes on a pick: " << after;
    EXPECT_NE(after.find("\"Art\""), std::string::npos) << "the picked subject shows in its field: " << after;
    for (const auto& shot : result.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_task_walk_test
}  // namespace plannora::testing
