// The activity lists in Chromium against the demo backend, signed in as the demo student (the
// session the backend gives at sign-in is put into the host's device stores before it starts):
// the class list pages, a task ticked off stays ticked after a reload, the see-all page opens,
// search finds an entry. Every list screen is shot in the light and the dark theme into
// build/browser/lists/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_lists_test {
namespace {

// A "walk" run signs in through the sign-in screen; a "look" run starts on the session the phone
// kept (the restored-session path, without the sign-in's time).
boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  const bool throughScreen = std::string_view(mode) == "walk";
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      if (throughScreen) prepareDevice(dir, dark);
                      else plantSession(dir, session, dark);
                    }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "lists";
  const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
  return runWalk("lists_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light", mode}, env);
}

TEST(BrowserLists, TheDemoStudentPagesTicksAndSearches) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "lists");

  auto light = walk(backend, session, false, "walk");
  ASSERT_FALSE(light.empty());
  EXPECT_TRUE(light.at("errors").as_array().empty()) << boost::json::serialize(light);
  const auto& rows = light.at("classRows").as_array();
  ASSERT_EQ(rows.size(), 2u) << boost::json::serialize(light);
  EXPECT_GE(rows[0].as_int64(), 1);
  EXPECT_GT(rows[1].as_int64(), rows[0].as_int64()) << "scrolling to the end loads the next page: " << boost::json::serialize(light);
  EXPECT_TRUE(light.at("ticked").as_bool()) << boost::json::serialize(light);
  // Every task row is as wide as the list, ticked or open, whatever its texts.
  const auto& widths = light.at("taskRowWidths").as_array();
  ASSERT_GE(widths.size(), 2u) << boost::json::serialize(light);
  for (const auto& w : widths) EXPECT_EQ(w.as_int64(), widths[0].as_int64()) << boost::json::serialize(light);
  EXPECT_TRUE(light.at("tickedAfterReload").as_bool()) << boost::json::serialize(light);
  EXPECT_TRUE(light.at("seeAll").as_bool()) << boost::json::serialize(light);
  EXPECT_TRUE(light.at("found").as_bool()) << boost::json::serialize(light);

  ASSERT_TRUE(setDarkMode(backend, session, true));
  auto dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  EXPECT_TRUE(dark.at("found").as_bool()) << boost::json::serialize(dark);
  for (const auto& shot : dark.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "lists" /
                                        std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_lists_test
}  // namespace plannora::testing
