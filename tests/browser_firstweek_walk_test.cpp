// A student's first week in Chromium against the demo backend, as the demo student: nothing
// tappable stays under the floating tab bar at the end of any page, "Add Classes" on the
// schedule list opens the class form when tapped where it shows, a time format changed just
// before leaving the page is saved (the backend has it after a reload), and a subject added from
// the task form is chosen and saved with the task, and the assistant answers a question typed
// for real and empties its field after Send. Shots in both themes in build/browser/firstweek/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <httplib.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_firstweek_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "firstweek"; }

boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  const bool throughScreen = std::string_view(mode) == "walk";
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      if (throughScreen) prepareDevice(dir, dark);
                      else plantSession(dir, session, dark);
                    }});
  const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
  return runWalk("firstweek_walk.mjs", {host.url(), shotsDir().string(), dark ? "dark" : "light", mode}, env);
}

// The backend's copy of a user's settings.
boost::json::object settingsOf(const BackendProcess& backend, const Session& session) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  auto answer = client.Get("/setting", httplib::Headers{{"Authorization", "Bearer " + session.accessToken}});
  if (!answer || answer->status != 200) return {};
  return boost::json::parse(answer->body).at("data").as_object();
}

TEST(BrowserFirstWeek, TheBarHidesNothingAndChangesMadeOnTheWayOutAreKept) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(shotsDir());
  ASSERT_TRUE(setDarkMode(backend, session, false));
  ASSERT_NE(boost::json::serialize(settingsOf(backend, session)).find(R"("time_format":"jm")"), std::string::npos)
      << "the demo student starts on the 12-hour clock";

  auto light = walk(backend, session, false, "walk");
  ASSERT_FALSE(light.empty());
  const std::string text = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << text;
  EXPECT_TRUE(light.at("covered").as_object().empty()) << "tappable under the tab bar: " << text;
  EXPECT_TRUE(light.at("addClassesOpened").as_bool()) << text;
  EXPECT_TRUE(light.at("timeFormatLeft").as_bool()) << text;
  EXPECT_TRUE(light.at("subjectChosen").as_bool()) << text;
  EXPECT_TRUE(light.at("taskSaved").as_bool()) << text;
  EXPECT_TRUE(light.at("questionAnswered").as_bool()) << text;
  EXPECT_TRUE(light.at("fieldClearedAfterSend").as_bool()) << text;
  EXPECT_TRUE(light.at("nextLetterAlone").as_bool()) << text;
  EXPECT_EQ(settingsOf(backend, session).at("time_format").as_string(), "hm") << "the change made on the way out";

  ASSERT_TRUE(setDarkMode(backend, session, true));
  auto dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  EXPECT_TRUE(dark.at("covered").as_object().empty()) << boost::json::serialize(dark);
  for (const auto* result : {&light, &dark})
    for (const auto& shot : result->at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_firstweek_walk_test
}  // namespace plannora::testing
