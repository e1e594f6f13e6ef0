// The demo parent in Chromium: opens the demo student's task from the schedule, tags it for
// follow-up and writes a private note, goes back, and finds both kept once the day and the page
// are loaded again; then the student opens the same task on their own phone and the note is
// nowhere on it. Shot in the light and the dark theme into build/browser/parent_details/.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "browser_demo_session.h"

namespace plannora::testing {
namespace browser_parent_details_walk_test {
namespace {

// The hour on the machine's clock, in its zone (the host's and the backend's).
int localHourNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour;
}

std::string allOf(const boost::json::array& texts) {
  std::string out;
  for (const auto& t : texts) out += std::string(t.as_string()) + "\n";
  return out;
}

TEST(BrowserParentDetails, ATaggedTaskKeepsTheParentsNoteAwayFromTheStudent) {
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "parent_details";
  std::filesystem::remove_all(dir);
  const std::string note = "Ask Sam how far the worksheet got";
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const char* theme = dark ? "dark" : "light";
    BackendProcess backend;  // each theme tags the task afresh
    ASSERT_FALSE(backend.demoParentEmail().empty()) << "the demo seed prints its parent";
    {
      HostProcess parentPhone({.backendUrl = backend.url(), .prepareDataDir = [dark](const std::string& data) {
                                 prepareDevice(data, dark);
                               }});
      const boost::json::object seen = runWalk(
          "parent_details_walk.mjs",
          {parentPhone.url(), dir.string(), theme, "parent", backend.demoParentEmail(), backend.demoParentPassword(), note});
      ASSERT_FALSE(seen.empty());
      const std::string text = boost::json::serialize(seen);
      EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
      EXPECT_TRUE(seen.at("signedIn").as_bool()) << text;
      EXPECT_TRUE(seen.at("opened").as_bool()) << "the task opens from the day grid: " << text;
      EXPECT_TRUE(seen.at("tagged").as_bool()) << text;
      EXPECT_TRUE(seen.at("back").as_bool()) << text;
      EXPECT_TRUE(seen.at("kept").as_bool()) << "the tag after the reload: " << text;
      EXPECT_TRUE(seen.at("noteKept").as_bool()) << "the note after the reload: " << text;
      EXPECT_TRUE(seen.at("listed").as_bool()) << "the tagged task in the follow-ups list: " << text;
      // Due today at 17:00: tonight before then, overdue after; never tomorrow.
      const auto& filters = seen.at("filters").as_object();
      const bool beforeFive = localHourNow() < 17;
      EXPECT_EQ(filters.at("Tonight").as_bool(), beforeFive) << text;
      EXPECT_EQ(filters.at("Overdue").as_bool(), !beforeFive) << text;
      EXPECT_FALSE(filters.at("Tomorrow").as_bool()) << text;
      EXPECT_TRUE(seen.at("leftWhenDone").as_bool()) << "untagged, it leaves the list: " << text;
    }
    const Session student = signIn(backend);
    ASSERT_FALSE(student.accessToken.empty());
    HostProcess studentPhone({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& data) {
                                plantSession(data, student, dark);
                              }});
    const boost::json::object seen = runWalk("parent_details_walk.mjs", {studentPhone.url(), dir.string(), theme, "student"});
    ASSERT_FALSE(seen.empty());
    const std::string text = boost::json::serialize(seen);
    EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(seen.at("studentTask").as_bool()) << text;
    EXPECT_EQ(allOf(seen.at("texts").as_array()).find(note), std::string::npos) << text;
    EXPECT_EQ(allOf(seen.at("fields").as_array()).find(note), std::string::npos) << text;
  }
  for (const char* shot : {"task_details", "task_tagged", "follow_ups", "task_kept", "follow_ups_done", "student_task"})
    for (const char* theme : {"light", "dark"})
      EXPECT_TRUE(std::filesystem::exists(dir / (std::string(shot) + "_" + theme + ".png"))) << shot << " " << theme;
}

}  // namespace
}  // namespace browser_parent_details_walk_test
}  // namespace plannora::testing
