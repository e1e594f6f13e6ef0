// What floats over the student's pages (the schedule's pop-up menu, the settings' pop-up sheet and
// its drag handle, the tip of the task details' Subtasks info mark, the "Session Expired" dialog)
// and the "Added by" tag of a task the parent added, shot in both themes: every text read there,
// and the handle, stand out from the box drawn behind them, and the menu's items each keep to one
// line. The shots land in build/browser/floating/ to be looked at.
#include <gtest/gtest.h>

#include <httplib.h>

#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_floating_surfaces_walk_test {
namespace {

namespace json = boost::json;

constexpr const char* kParentTask = "Bring the signed trip form";

// The demo parent adds a task, due in two days, to the demo student's planner; false when the
// backend refuses.
bool addTaskAsParent(const BackendProcess& backend, const Session& student) {
  const Session parent = signInAs(backend, backend.demoParentEmail(), backend.demoParentPassword());
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  auto profile = client.Get("/user/profile", httplib::Headers{{"Authorization", "Bearer " + student.accessToken}});
  if (!profile || profile->status != 200) return false;
  const std::string studentId(json::parse(profile->body).at("data").at("user").at("id").as_string());
  const std::chrono::year_month_day due{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) +
                                        std::chrono::days(2)};
  char day[11];
  std::snprintf(day, sizeof day, "%04d-%02u-%02u", static_cast<int>(due.year()), static_cast<unsigned>(due.month()),
                static_cast<unsigned>(due.day()));
  const json::value task = {{"entity_type", "TASK"},
                            {"meta_data", {{"title", kParentTask}, {"type", "assignment"}}},
                            {"type", "ONCE"},
                            {"is_reoccuring", false},
                            {"due_date", std::string(day) + "T12:00:00.000"},
                            {"task_has_time", true}};
  auto made = client.Post("/user-schedule?child_id=" + studentId,
                          httplib::Headers{{"Authorization", "Bearer " + parent.accessToken}}, json::serialize(task),
                          "application/json");
  return made && made->status == 201;
}

TEST(BrowserFloatingSurfaces, MenusSheetsAndTheSessionDialogReadInBothThemes) {
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "floating";
  std::filesystem::remove_all(dir);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    BackendProcess backend(/*testHooks=*/true);
    const Session student = signIn(backend);
    ASSERT_TRUE(setDarkMode(backend, student, dark));
    ASSERT_TRUE(addTaskAsParent(backend, student));
    HostProcess phone({.backendUrl = backend.url(), .prepareDataDir = [dark](const std::string& data) {
                         prepareDevice(data, dark);
                       }});
    const json::object walk = runWalk("floating_surfaces_walk.mjs",
                                      {phone.url(), backend.url(), dir.string(), dark ? "dark" : "light",
                                       backend.demoEmail(), backend.demoPassword(), kParentTask});
    ASSERT_FALSE(walk.empty());
    EXPECT_TRUE(walk.at("errors").as_array().empty()) << json::serialize(walk);
    std::set<std::string> steps;
    for (const auto& shot : walk.at("shots").as_array()) {
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
      steps.insert(std::string(shot.at("step").as_string()));
    }
    EXPECT_EQ(steps, (std::set<std::string>{"pop_up_menu", "pop_up_sheet", "task_added_by_parent", "subtasks_tip",
                                            "session_expired"}))
        << json::serialize(walk);
    bool handleRead = false;
    for (const auto& value : walk.at("readings").as_array()) {
      const json::object& r = value.as_object();
      SCOPED_TRACE(json::serialize(r));
      EXPECT_NE(r.at("fg").as_string(), r.at("bg").as_string());
      const std::string text(r.at("text").as_string());
      handleRead = handleRead || text == "drag handle";
      // The tag's pill keeps the one pair its design fixes for both themes (about 4.1 : 1); the
      // sheet's handle is no text, and a mark a finger must find needs 3 : 1.
      EXPECT_GE(r.at("ratio").to_number<double>(), text == "FAMILY CONNECT" ? 4.0 : text == "drag handle" ? 3.0 : 4.5);
    }
    EXPECT_TRUE(handleRead) << json::serialize(walk);
    // The schedule's menu is as wide as its longest item: none wraps.
    const json::object& lines = walk.at("menuLines").as_object();
    EXPECT_EQ(lines.size(), 3u) << json::serialize(walk);
    for (const auto& [item, count] : lines) EXPECT_EQ(count.to_number<int>(), 1) << item;
    EXPECT_EQ(walk.at("tipInside"), json::value(true)) << "the Subtasks tip wraps inside the screen";
  }
}

}  // namespace
}  // namespace browser_floating_surfaces_walk_test
}  // namespace plannora::testing
