// The demo student in Chromium against the demo backend, once per theme on a backend of its
// own: the 24-hour and "2022, Jan 1" formats chosen in Settings show on the dashboard at once
// and after a reload, and in a new run of the App; ticking the overdue task counts it done
// among the day's tasks; the export screen's Month and Start day lists reach their last options
// and the PDF preview opens under the page's own content policy. Shots go to
// build/browser/student_settings/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_student_settings_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "student_settings"; }

boost::json::object walkOn(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
  return runWalk("student_settings_walk.mjs", {host.url(), shotsDir().string(), dark ? "dark" : "light", mode});
}

TEST(BrowserStudentSettingsWalk, FormatsAtOnceProgressForwardLastOptionsAndThePreview) {
  std::filesystem::remove_all(shotsDir());
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    BackendProcess backend;
    const Session session = signIn(backend);
    ASSERT_FALSE(session.accessToken.empty());
    ASSERT_TRUE(setDarkMode(backend, session, dark));

    const auto seen = walkOn(backend, session, dark, "walk");
    ASSERT_FALSE(seen.empty());
    const std::string text = boost::json::serialize(seen);
    EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(seen.at("twelveHourBefore").as_bool()) << "the demo day shows 12-hour times first: " << text;
    EXPECT_TRUE(seen.at("formatsChosen").as_bool()) << text;
    EXPECT_TRUE(seen.at("twentyFourHour").as_bool()) << "the dashboard follows the choice at once: " << text;
    EXPECT_TRUE(seen.at("afterReload").as_bool()) << text;
    const auto& progress = seen.at("progress").as_array();
    ASSERT_EQ(progress.size(), 2u) << text;
    const auto& before = progress[0].as_array();
    const auto& after = progress[1].as_array();
    EXPECT_EQ(after.at(0).as_int64(), before.at(0).as_int64() + 1) << "the ticked overdue task counts done: " << text;
    EXPECT_EQ(after.at(1).as_int64(), before.at(1).as_int64()) << "and stays among the day's tasks: " << text;
    EXPECT_TRUE(seen.at("lastMonth").as_bool()) << "December can be chosen: " << text;
    EXPECT_TRUE(seen.at("lastDay").as_bool()) << "Sunday can be chosen: " << text;
    EXPECT_TRUE(seen.at("preview").as_bool()) << "the PDF preview is not refused: " << text;

    // A new run of the App reads the saved formats before it shows the dashboard.
    const auto restarted = walkOn(backend, session, dark, "look");
    ASSERT_FALSE(restarted.empty());
    EXPECT_TRUE(restarted.at("errors").as_array().empty()) << boost::json::serialize(restarted);
    EXPECT_TRUE(restarted.at("twentyFourHour").as_bool()) << boost::json::serialize(restarted);
    for (const auto* shots : {&seen.at("shots").as_array(), &restarted.at("shots").as_array()})
      for (const auto& shot : *shots)
        EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_student_settings_walk_test
}  // namespace plannora::testing
