// The class editor in Chromium against the demo backend, signed in as the demo student, in the
// light and the dark theme: a class of a day-rotation year is opened from the schedule list, one
// occurrence gets a new room (only that row changes), the series gets one more time through the
// "New Time" sheet (the backend expands the new slot), and the series is deleted (no row is
// left). Each step is shot into build/browser/class_editor/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <filesystem>
#include <format>
#include <httplib.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace {

// The demo student's requests to the backend; the answer's "data", or null when refused.
boost::json::value call(const BackendProcess& backend, const Session& session, const std::string& method,
                        const std::string& path, const boost::json::object& body = {}) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  httplib::Headers headers{{"Authorization", "Bearer " + session.accessToken}};
  httplib::Result answer = method == "GET" ? client.Get(path, headers)
                                           : client.Post(path, headers, boost::json::serialize(body), "application/json");
  const bool done = answer && answer->status / 100 == 2;
  EXPECT_TRUE(done) << method << " " << path << ": " << (answer ? answer->body : "no answer");
  if (!done) return nullptr;
  return boost::json::parse(answer->body).as_object()["data"];
}

std::string dayFromToday(int days) {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return std::format("{:%F}", today + std::chrono::days{days});
}

// A class that meets every day at 15:00 in a new day-rotation year: its editor shows the day
// rotation's time slots, whose new ones come from the "New Time" sheet.
void createRotatingClass(const BackendProcess& backend, const Session& session, const std::string& name) {
  const boost::json::value subjects = call(backend, session, "GET", "/user-subject/");
  ASSERT_TRUE(subjects.is_array() && !subjects.as_array().empty()) << subjects;
  const std::string subject(subjects.as_array()[0].at("id").as_string());
  const boost::json::array everyDay{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  const boost::json::value year = call(backend, session, "POST", "/academic-year",
                                       {{"name", "Rotation year " + name},
                                        {"start_date", dayFromToday(-30) + "T00:00:00.000"},
                                        {"end_date", dayFromToday(200) + "T23:59:59.000"},
                                        {"rotation_schedule", "DAY_ROTATION"},
                                        {"number_of_days", 5},
                                        {"start_day", "A"},
                                        {"days", everyDay}});
  ASSERT_TRUE(year.is_object()) << year;
  const std::string today = dayFromToday(0);
  const boost::json::value entry = call(
      backend, session, "POST", "/user-schedule",
      {{"entity_type", "CLASS"},
       {"type", "ROTATIONAL"},
       {"rotation_type", "DAY_ROTATION"},
       {"academic_year_id", year.at("id")},
       {"subject_id", subject},
       {"meta_data", {{"module", name}, {"room", "R1"}}},
       {"rotational_data",
        {{{"type", "DAY_OF_WEEK"}, {"days", everyDay}, {"start_time", today + "T15:00:00.000"},
          {"end_time", today + "T16:00:00.000"}}}}});
  ASSERT_FALSE(entry.is_null());
}

TEST(BrowserClassEditorWalk, EditOneOccurrenceThenTheSeriesThenDelete) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "class_editor";
  std::filesystem::remove_all(dir);
  for (const bool dark : {false, true}) {
    const std::string theme = dark ? "dark" : "light";
    SCOPED_TRACE(theme);
    const std::string name = "Robotics " + theme;
    createRotatingClass(backend, session, name);
    if (HasFatalFailure()) return;
    HostProcess host({.backendUrl = backend.url(),
                      .prepareDataDir = [&](const std::string& data) { plantSession(data, session, dark); }});
    const boost::json::object result =
        runWalk("class_editor_walk.mjs", {host.url(), dir.string(), theme, name, backend.url(), session.accessToken});
    ASSERT_FALSE(result.empty());
    EXPECT_TRUE(result.at("errors").as_array().empty()) << result;
    const auto& rows = result.at("rows").as_object();
    ASSERT_TRUE(rows.contains("deleted")) << result;

    // One occurrence: its room alone changed, the series kept every row.
    const auto& before = rows.at("before").as_array();
    const auto& one = rows.at("one").as_array();
    ASSERT_GE(before.size(), 7u) << result;
    EXPECT_EQ(one.size(), before.size()) << result;
    int moved = 0;
    for (const auto& row : one) {
      const std::string room(row.at("room").as_string());
      if (room == "Lab 9") ++moved;
      else EXPECT_EQ(room, "R1") << row;
    }
    EXPECT_EQ(moved, 1) << result;

    // The series: one more time each Wednesday, the same series.
    const auto& series = rows.at("series").as_array();
    EXPECT_GT(series.size(), one.size()) << result;
    for (const auto& row : series) EXPECT_EQ(row.at("schedule_id"), before[0].at("schedule_id")) << row;

    EXPECT_TRUE(rows.at("deleted").as_array().empty()) << result;
    for (const auto& shot : result.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace plannora::testing
