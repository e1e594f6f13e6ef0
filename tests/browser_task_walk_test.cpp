// The task form of the new-entry hub in Chromium against the demo backend, signed in as the
// demo student: the tab bar's middle button opens the hub on its Tasks page, and a weekly
// repeat shows the repeat panel with its weekdays. Each step is shot in the light and the dark
// theme into build/browser/tasks/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace {

TEST(BrowserTaskWalk, TheHubOpensOnTheTaskFormWithItsRepeatPanel) {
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
    HostProcess host({.backendUrl = backend.url(),
                      .prepareDataDir = [&](const std::string& data) { plantSession(data, session, dark); }});
    CommandResult run = runBrowserScript("task_walk.mjs", {host.url(), dir.string(), theme, title});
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
    const std::string repeat = boost::json::serialize(shots.back().at("texts"));
    EXPECT_NE(repeat.find("FREQUENCY"), std::string::npos) << repeat;
    EXPECT_NE(repeat.find("START DATE"), std::string::npos) << repeat;
    for (const auto& shot : result.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace plannora::testing
