// The demo parent and the demo student in Chromium against one backend: the parent adds a task,
// an event with a place and a weekly class for the student from the schedule tab, and the
// schedule shows them; then the student's dashboard shows the class (on a weekday), the calendar
// shows all three and the event's details the parent who added it and the place. Shot in the
// light and the dark theme into build/browser/parent_create/.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser_demo_session.h"

namespace plannora::testing {
namespace browser_parent_create_walk_test {
namespace {

TEST(BrowserParentCreate, TheParentAddsForTheStudentAndTheStudentSeesIt) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoParentEmail().empty()) << "the demo seed prints its parent";
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "parent_create";
  std::filesystem::remove_all(dir);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const std::string theme = dark ? "dark" : "light";
    std::string day;  // the parent's tomorrow: the student looks at the same day, past midnight too
    {
      HostProcess parent({.backendUrl = backend.url(), .prepareDataDir = [dark](const std::string& data) {
                            prepareDevice(data, dark);
                          }});
      const boost::json::object seen = runWalk("parent_create_walk.mjs", {parent.url(), dir.string(), theme, "parent",
                                                                          backend.demoParentEmail(), backend.demoParentPassword()});
      ASSERT_FALSE(seen.empty());
      const std::string text = boost::json::serialize(seen);
      EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
      EXPECT_TRUE(seen.at("signedIn").as_bool()) << text;
      EXPECT_TRUE(seen.at("task").as_bool()) << text;
      EXPECT_TRUE(seen.at("event").as_bool()) << text;
      EXPECT_TRUE(seen.at("class").as_bool()) << text;
      EXPECT_TRUE(seen.at("schedule").as_bool()) << "the parent's schedule shows the new event: " << text;
      if (const auto* d = seen.if_contains("day"); d && d->is_string()) day = std::string(d->as_string());
    }
    HostProcess student({.backendUrl = backend.url(), .prepareDataDir = [dark](const std::string& data) {
                           prepareDevice(data, dark);
                         }});
    const boost::json::object seen = runWalk("parent_create_walk.mjs", {student.url(), dir.string(), theme, "student",
                                                                        backend.demoEmail(), backend.demoPassword(), day});
    ASSERT_FALSE(seen.empty());
    const std::string text = boost::json::serialize(seen);
    EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(seen.at("calendar").as_bool()) << "the student's calendar shows the parent's entries: " << text;
    if (!seen.at("dashboard").is_null())
      EXPECT_TRUE(seen.at("dashboard").as_bool()) << "a weekday's dashboard shows the parent's class: " << text;
    EXPECT_TRUE(seen.at("details").as_bool()) << "the event's details show who added it: " << text;
    EXPECT_TRUE(seen.at("place").as_bool()) << "the event's details show where it is: " << text;
  }
}

}  // namespace
}  // namespace browser_parent_create_walk_test
}  // namespace plannora::testing
