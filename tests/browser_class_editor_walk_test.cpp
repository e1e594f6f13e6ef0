// The class editor in Chromium against the demo backend. In the light theme the demo student,
// signed in through the sign-in screen, saves from the new-entry hub a weekly class with two time
// slots and a class on days A and C of a day-rotation year; both show on today's dashboard and
// their occurrences fall on the right days. The weekly class is edited for one occurrence (only
// that row changes), then as a series (every row of it changes), then its series is deleted (its
// rows go, the rotation class stays). The dark theme only looks at the editor's screens (and a
// wheel over the form leaves the host page where it is).
// Each step is shot into build/browser/class_editor/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <httplib.h>
#include <set>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_class_editor_walk_test {
namespace {

namespace json = boost::json;
using std::chrono::days;
using std::chrono::sys_days;

constexpr const char* kWeekly = "Robotics";
constexpr const char* kRotation = "Drama";
constexpr const char* kYear = "Rotation year";

sys_days dayOf(std::string_view iso) {
  using namespace std::chrono;
  return sys_days{year{std::stoi(std::string(iso.substr(0, 4)))} / month{static_cast<unsigned>(std::stoi(std::string(iso.substr(5, 2))))} /
                  day{static_cast<unsigned>(std::stoi(std::string(iso.substr(8, 2))))}};
}

std::string text(sys_days d) {
  const std::chrono::year_month_day ymd{d};
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return out;
}

// A day-rotation year over every day of the week from `start` on: five rotation days, A first.
json::value createRotationYear(const BackendProcess& backend, const Session& session, sys_days start) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  const json::object body{{"name", kYear},
                          {"start_date", text(start) + "T00:00:00.000"},
                          {"end_date", text(start + days{230}) + "T23:59:59.000"},
                          {"rotation_schedule", "DAY_ROTATION"},
                          {"number_of_days", 5},
                          {"start_day", "A"},
                          {"days", json::array{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"}}};
  httplib::Result answer = client.Post("/academic-year", {{"Authorization", "Bearer " + session.accessToken}},
                                       json::serialize(body), "application/json");
  if (!answer || answer->status / 100 != 2) return nullptr;
  return json::parse(answer->body).as_object()["data"];
}

std::vector<json::object> rowsOf(const json::object& rows, const char* step, const std::string& module) {
  std::vector<json::object> out;
  if (!rows.contains(step)) return out;
  for (const auto& row : rows.at(step).as_array())
    if (row.at("module").as_string() == module) out.push_back(row.as_object());
  return out;
}

TEST(BrowserClassEditorWalk, ClassesFromTheHubThenOneOccurrenceTheSeriesAndDelete) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "class_editor";
  std::filesystem::remove_all(dir);

  const sys_days yearStart = std::chrono::floor<days>(std::chrono::system_clock::now()) - days{30};
  ASSERT_TRUE(createRotationYear(backend, session, yearStart).is_object());
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [](const std::string& data) { prepareDevice(data, /*dark=*/false); }});
  const json::object result =
      runWalk("class_editor_walk.mjs",
              {host.url(), backend.url(), session.accessToken, dir.string(), "light", "full", kWeekly, kRotation, kYear},
              signInThroughScreen(backend));
  ASSERT_FALSE(result.empty());
  // The day the walk saw as today (the rotation's letters count from the year's first day).
  const sys_days today = dayOf(result.at("today").as_string());
  EXPECT_TRUE(result.at("errors").as_array().empty())
      << json::serialize(result.at("errors")) << "\nsteps: " << json::serialize(result.at("trace"));
  const auto& rows = result.at("rows").as_object();

  // The weekly class: its two slots' weekdays, today and two days on, in each week from today.
  EXPECT_TRUE(rowsOf(rows, "before", kWeekly).empty());
  const auto weekly = rowsOf(rows, "weekly", kWeekly);
  ASSERT_EQ(weekly.size(), 4u) << json::serialize(rows);
  const std::set<std::string> weeklyDays{text(today), text(today + days{2}), text(today + days{7}), text(today + days{9})};
  for (const auto& row : weekly) {
    EXPECT_TRUE(weeklyDays.contains(std::string(row.at("day").as_string()))) << json::serialize(row);
    EXPECT_EQ(row.at("room"), "R1") << json::serialize(row);
    EXPECT_EQ(row.at("schedule_id"), weekly.front().at("schedule_id"));
  }

  // The rotation class: rotation days A and C only (today is day A when the walk runs on the day
  // the year was made), in the walk's window from yesterday to two weeks on.
  const auto rotation = rowsOf(rows, "rotation", kRotation);
  std::set<std::string> rotationDays;
  for (sys_days d = today - days{1}; d <= today + days{13}; d += days{1}) {
    const auto letter = (d - yearStart).count() % 5;
    if (letter == 0 || letter == 2) rotationDays.insert(text(d));
  }
  ASSERT_EQ(rotation.size(), rotationDays.size()) << json::serialize(rows);
  for (const auto& row : rotation)
    EXPECT_TRUE(rotationDays.contains(std::string(row.at("day").as_string()))) << json::serialize(row);

  // Both on today's dashboard.
  const std::string dashboard = json::serialize(result.at("dashboard"));
  EXPECT_NE(dashboard.find(kWeekly), std::string::npos) << dashboard;
  EXPECT_NE(dashboard.find(kRotation), std::string::npos) << dashboard;

  // One occurrence: its room alone changed, the series kept every row.
  const auto one = rowsOf(rows, "one", kWeekly);
  EXPECT_EQ(one.size(), weekly.size()) << json::serialize(rows);
  int moved = 0;
  for (const auto& row : one) {
    if (row.at("room") == "Lab 9") ++moved;
    else EXPECT_EQ(row.at("room"), "R1") << json::serialize(row);
  }
  EXPECT_EQ(moved, 1) << json::serialize(rows);

  // The series: the same series, each of its occurrences in the new room (the one edited alone
  // may keep its own).
  const auto series = rowsOf(rows, "series", kWeekly);
  EXPECT_EQ(series.size(), weekly.size()) << json::serialize(rows);
  int renamed = 0;
  for (const auto& row : series) {
    EXPECT_EQ(row.at("schedule_id"), weekly.front().at("schedule_id")) << json::serialize(row);
    if (row.at("room") == "Lab 12") ++renamed;
    else EXPECT_EQ(row.at("room"), "Lab 9") << json::serialize(row);
  }
  EXPECT_GE(renamed, static_cast<int>(weekly.size()) - 1) << json::serialize(rows);

  // Deleted: none of the weekly class's rows are left; the rotation class keeps its own.
  ASSERT_TRUE(rows.contains("deleted")) << json::serialize(result.at("errors"));
  EXPECT_TRUE(rowsOf(rows, "deleted", kWeekly).empty()) << json::serialize(rows);
  EXPECT_EQ(rowsOf(rows, "deleted", kRotation).size(), rotation.size());

  // The dark theme: the hub's class form and the rotation class's series editor.
  // The account's own setting wins over the phone's once the App reads the settings.
  ASSERT_TRUE(setDarkMode(backend, session, true));
  HostProcess dark({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& data) { plantSession(data, session, /*dark=*/true); }});
  const json::object look = runWalk(
      "class_editor_walk.mjs", {dark.url(), backend.url(), session.accessToken, dir.string(), "dark", "look", kWeekly, kRotation, kYear});
  ASSERT_FALSE(look.empty());
  EXPECT_TRUE(look.at("errors").as_array().empty())
      << json::serialize(look.at("errors")) << "\nsteps: " << json::serialize(look.at("trace"));
  EXPECT_EQ(look.at("shots").as_array().size(), 2u);
  EXPECT_EQ(look.at("pageScroll"), 0) << "a wheel over the phone scrolls the App, not the page around it";
  // A screen reader names each field of the class form by its label.
  std::vector<std::string> fields;
  for (const auto& f : look.at("fields").as_array()) fields.emplace_back(f.as_string());
  EXPECT_EQ(fields, (std::vector<std::string>{"Class Name", "Teacher Name", "Room", "Building", "NOTES"}))
      << json::serialize(look);

  for (const auto* shots : {&result.at("shots"), &look.at("shots")})
    for (const auto& shot : shots->as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_class_editor_walk_test
}  // namespace plannora::testing
