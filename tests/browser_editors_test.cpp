// The entry edit screens in headless Chromium, in the light and the dark theme, for the demo
// student: each opens from the route menu with its title and fields, and is shot into
// build/browser/editors/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_editors_test {
namespace {

TEST(BrowserEditors, EditScreensInBothThemes) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "editors";
  std::filesystem::remove_all(dir);
  for (const bool dark : {false, true}) {
    const std::string theme = dark ? "dark" : "light";
    SCOPED_TRACE(theme);
    ASSERT_TRUE(setDarkMode(backend, session, dark));
    // The light run signs in through the sign-in screen; the dark run starts on the session the
    // phone kept (the restored-session path, without the sign-in's time).
    const bool throughScreen = !dark;
    HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& data) {
                        if (throughScreen) prepareDevice(data, dark);
                        else plantSession(data, session, dark);
                      }});
    const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
    CommandResult run = runBrowserScript("editors_walk.mjs", {host.url(), dir.string(), theme}, env);
    reportSignInTime(run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto result = boost::json::parse(line).as_object();
    EXPECT_TRUE(result.at("errors").as_array().empty()) << line;
    const auto& shots = result.at("shots").as_array();
    ASSERT_EQ(shots.size(), 4u) << line;
    const std::string holiday = boost::json::serialize(shots[0].at("texts"));
    const std::string exam = boost::json::serialize(shots[1].at("texts"));
    EXPECT_NE(holiday.find("Update Holiday"), std::string::npos) << holiday;
    EXPECT_NE(holiday.find("1 week"), std::string::npos) << holiday;
    EXPECT_NE(exam.find("Update Exam"), std::string::npos) << exam;
    EXPECT_NE(exam.find("EXAM NAME"), std::string::npos) << exam;
    const std::string task = boost::json::serialize(shots[2].at("texts"));
    EXPECT_NE(task.find("Update Task"), std::string::npos) << task;
    EXPECT_NE(task.find("SUBJECT"), std::string::npos) << task;
    const std::string activity = boost::json::serialize(shots[3].at("texts"));
    EXPECT_NE(activity.find("Update Activity"), std::string::npos) << activity;
    EXPECT_NE(activity.find("Non-Academic"), std::string::npos) << activity;
    for (const auto& shot : shots)
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_editors_test
}  // namespace plannora::testing
