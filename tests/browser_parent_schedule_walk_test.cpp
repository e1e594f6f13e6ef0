// The demo parent in Chromium: signs in, finds the Today tab and its student dropdown, is
// offered the schedule's tour, finds the day grid and two tips of its legend (each just above its
// mark, closed by a tap on the mark), the demo student's lessons once the Lessons
// switch is on, the week, the month and the student picker; shot in the light and the dark theme
// into build/browser/parent_schedule/.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser_demo_session.h"

namespace plannora::testing {
namespace browser_parent_schedule_walk_test {
namespace {

TEST(BrowserParentSchedule, TheDemoParentSeesTheStudentsDayAndLessons) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoParentEmail().empty()) << "the demo seed prints its parent";
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "parent_schedule";
  std::filesystem::remove_all(dir);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [dark](const std::string& data) {
                        prepareDevice(data, dark);
                      }});
    const boost::json::object seen =
        runWalk("parent_schedule_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light", backend.demoParentEmail(),
                                             backend.demoParentPassword()});
    ASSERT_FALSE(seen.empty());
    const std::string text = boost::json::serialize(seen);
    EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(seen.at("signedIn").as_bool()) << text;
    EXPECT_TRUE(seen.at("today").as_bool()) << "the Today tab shows the students: " << text;
    EXPECT_TRUE(seen.at("dropdown").as_bool()) << text;
    EXPECT_TRUE(seen.at("tour").as_bool()) << "a first visit offers the tour: " << text;
    EXPECT_TRUE(seen.at("tourStep").as_bool()) << text;
    EXPECT_TRUE(seen.at("schedule").as_bool()) << text;
    EXPECT_TRUE(seen.at("legend").as_bool()) << "the legend under the day grid: " << text;
    EXPECT_TRUE(seen.at("legendTip").as_bool()) << "a legend line's tip: " << text;
    for (const char* mark : {"About Class", "About Two things at once"}) {
      SCOPED_TRACE(mark);
      const auto* gap = seen.at("tipGaps").as_object().if_contains(mark);
      ASSERT_TRUE(gap && gap->is_number()) << text;
      EXPECT_NEAR(gap->to_number<double>(), 6, 2) << "the bubble sits just above its mark: " << text;
    }
    EXPECT_TRUE(seen.at("tipsOnScreen").as_bool()) << "16 from the screen's sides: " << text;
    EXPECT_TRUE(seen.at("tipClosedByMark").as_bool()) << "a tap on the mark closes its tip: " << text;
    EXPECT_TRUE(seen.at("lessons").as_bool()) << "a school day of the week shows its lessons: " << text;
    EXPECT_TRUE(seen.at("week").as_bool()) << text;
    EXPECT_TRUE(seen.at("month").as_bool()) << text;
    EXPECT_TRUE(seen.at("picker").as_bool()) << text;
    for (const auto& shot : seen.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_parent_schedule_walk_test
}  // namespace plannora::testing
