// The demo student in Chromium against the demo backend, once per theme on a backend of its
// own: the 24-hour and "2022, Jan 1" formats chosen in Settings show on the dashboard the
// moment the student is back on it (its tab kept it built), after a reload of the page, in the
// academic years list and in a new run of the App. Shots go to build/browser/student_formats/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_student_formats_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "student_formats"; }

boost::json::object walkOn(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
  return runWalk("student_formats_walk.mjs", {host.url(), shotsDir().string(), dark ? "dark" : "light", mode});
}

TEST(BrowserStudentFormatsWalk, AChosenTimeAndDateFormatShowsAtOnceAfterAReloadAndInANewRun) {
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
    EXPECT_TRUE(seen.at("yearDates").as_bool()) << "the years list dates in the chosen format: " << text;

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
}  // namespace browser_student_formats_walk_test
}  // namespace plannora::testing
