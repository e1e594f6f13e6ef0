// A parent's first week with two linked students, in Chromium against plannora-backend with its
// test hooks: the Today tab in its own palette, a task added, tagged with a note, opened from
// Follow-ups and Back to Follow-ups, and the Follow-ups dropdown switching between the students
// (the one with nothing tagged is all caught up, the dropdown still there); the avatar stacks
// draw their first avatar on top, the day grid keeps its scroll place when a second student is
// ticked, and a long day title stops before the buttons; shot in the light and the dark theme
// into build/browser/parent_week/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <functional>

#include "host_test_server.h"

namespace plannora::testing {
namespace browser_parent_week_walk_test {
namespace {

TEST(BrowserParentWeek, TagOpenFromFollowUpsBackAndSwitchStudents) {
  BackendProcess backend(/*testHooks=*/true);
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "parent_week";
  std::filesystem::remove_all(dir);
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    HostProcess host({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme)});
    CommandResult run = runBrowserScript("parent_week_walk.mjs", {host.url(), backend.url(), dir.string(), theme});
    EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const boost::json::object seen = boost::json::parse(line).as_object();
    const std::string text = boost::json::serialize(seen);
    EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(seen.at("signedIn").as_bool()) << text;
    EXPECT_TRUE(seen.at("todayPalette").as_bool()) << "the Today tab draws the students in its own palette: " << text;
    EXPECT_TRUE(seen.at("avatarsOnTop").as_bool()) << "each avatar stack draws its first avatar on top: " << text;
    EXPECT_TRUE(seen.at("task").as_bool()) << text;
    EXPECT_TRUE(seen.at("gridKept").as_bool()) << "ticking a second student keeps the grid's scroll place: " << text;
    EXPECT_TRUE(seen.at("titleFits").as_bool()) << "a long day title stops before the Today button: " << text;
    EXPECT_TRUE(seen.at("tagged").as_bool()) << text;
    EXPECT_TRUE(seen.at("listed").as_bool()) << "the tagged task is under Follow-ups: " << text;
    EXPECT_TRUE(seen.at("opened").as_bool()) << text;
    EXPECT_TRUE(seen.at("backToFollowUps").as_bool()) << "Back from a page opened in Follow-ups returns there: " << text;
    EXPECT_TRUE(seen.at("caughtUp").as_bool()) << text;
    EXPECT_TRUE(seen.at("dropdownKept").as_bool()) << "a student with nothing tagged keeps the dropdown: " << text;
    EXPECT_TRUE(seen.at("switchedBack").as_bool()) << text;
    for (const auto& shot : seen.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_parent_week_walk_test
}  // namespace plannora::testing
