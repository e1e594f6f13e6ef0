// The Today dashboard in Chromium against the demo backend, signed in as the demo student:
// today's classes with the one on now and the one up next, the overdue task, today's exam, the
// week ahead, and a task ticked off that stays ticked after a reload. Shot in the light and the
// dark theme into build/browser/dashboard-walk/.
//
// The demo seed is laid out relative to the real "now", and the timeline's statuses depend on
// the time of day. So the walk runs the phone in a whole-hour zone where it is always about
// 18:00, and adds its own entries around that hour (through the same backend), so what is on
// now, up next and due today never depends on when the test runs.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <httplib.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_dashboard_walk_test {
namespace {

// A fixed-offset zone in which it is 18:xx now, and the local wall time there.
struct EveningZone {
  std::string id;  // "Etc/GMT-5" is UTC+5
  std::chrono::sys_seconds localNow;
};

EveningZone eveningZone() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto utcHour = std::chrono::hh_mm_ss(now - std::chrono::floor<std::chrono::days>(now)).hours().count();
  int offset = 18 - static_cast<int>(utcHour);  // -5 .. 18
  if (offset > 14) offset -= 24;                  // -10 .. 14, a zone that exists
  const std::string id = offset == 0 ? "Etc/GMT" : fmt::format("Etc/GMT{}{}", offset > 0 ? "-" : "+", std::abs(offset));
  return {id, now + std::chrono::hours(offset)};
}

// The wall time as the backend reads it (formatted by hand: fmt would convert to the process's
// own zone).
std::string wall(std::chrono::sys_seconds t) {
  const auto day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{t - day};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.000", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

class DemoStudent {
 public:
  DemoStudent(const BackendProcess& backend, const Session& session, std::string zone)
      : client_("127.0.0.1", backend.port()),
        headers_{{"Authorization", "Bearer " + session.accessToken}, {"Time-Zone", std::move(zone)}} {
    client_.set_read_timeout(10, 0);
  }
  std::string subjectId(const std::string& name) {
    auto answer = client_.Get("/user-subject/", headers_);
    if (!answer || answer->status != 200) return {};
    const boost::json::value body = boost::json::parse(answer->body);
    for (const auto& s : body.at("data").as_array())
      if (s.at("name").as_string() == name) return std::string(s.at("id").as_string());
    return {};
  }
  bool create(const boost::json::object& entry) {
    auto answer = client_.Post("/user-schedule", headers_, boost::json::serialize(entry), "application/json");
    return answer && answer->status / 100 == 2;
  }
  bool setDarkMode(bool dark) {
    auto answer = client_.Patch("/setting", headers_, std::string(R"({"dark_mode":")") + (dark ? "ON" : "OFF") + "\"}",
                                "application/json");
    return answer && answer->status == 200;
  }

 private:
  httplib::Client client_;
  httplib::Headers headers_;
};

// Sets TZ for the processes started while it lives.
class ScopedTz {
 public:
  explicit ScopedTz(const std::string& zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone.c_str(), 1);
  }
  ~ScopedTz() {
    if (previous_) setenv("TZ", previous_->c_str(), 1);
    else unsetenv("TZ");
  }

 private:
  std::optional<std::string> previous_;
};

// A "walk" run signs in through the sign-in screen; a "look" run starts on the session the phone
// kept (the restored-session path, without the sign-in's time).
boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  const bool throughScreen = std::string_view(mode) == "walk";
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      if (throughScreen) prepareDevice(dir, dark);
                      else plantSession(dir, session, dark);
                    }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "dashboard-walk";
  const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
  return runWalk("dashboard_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light", mode}, env);
}

TEST(BrowserDashboardWalk, TheDemoStudentsDayOnNowNextClassOverdueExamWeekAheadAndATick) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "dashboard-walk");

  const EveningZone zone = eveningZone();
  ScopedTz tz(zone.id);
  DemoStudent student(backend, session, zone.id);
  using std::chrono::minutes;
  const auto now = zone.localNow;
  const std::chrono::sys_seconds tomorrow = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
  const std::string maths = student.subjectId("Mathematics"), english = student.subjectId("English"),
                    biology = student.subjectId("Biology"), history = student.subjectId("History");
  ASSERT_FALSE(maths.empty());
  auto entry = [](const char* kind, const std::string& subject, std::chrono::sys_seconds start,
                  std::chrono::sys_seconds end, boost::json::object meta) {
    return boost::json::object{{"entity_type", kind}, {"type", "ONCE"}, {"subject_id", subject},
                               {"start_time", wall(start)}, {"end_time", wall(end)}, {"meta_data", std::move(meta)}};
  };
  ASSERT_TRUE(student.create(entry("CLASS", maths, now - minutes(20), now + minutes(40), {{"room", "M4"}})));
  ASSERT_TRUE(student.create(entry("CLASS", english, now + minutes(60), now + minutes(120), {{"room", "E1"}})));
  ASSERT_TRUE(student.create(entry("EXAM", biology, now + minutes(150), now + minutes(210),
                                   {{"title", "Biology practical exam"}, {"room", "Lab 2"}})));
  ASSERT_TRUE(student.create(boost::json::object{{"entity_type", "TASK"}, {"type", "ONCE"}, {"subject_id", history},
                                                 {"due_date", wall(now + minutes(240))}, {"task_has_time", true},
                                                 {"meta_data", {{"title", "Revise the Tudor timeline"}}}}));
  ASSERT_TRUE(student.create(entry("CLASS", english, tomorrow + std::chrono::hours(9), tomorrow + std::chrono::hours(10),
                                   {{"room", "E1"}})));

  auto light = walk(backend, session, false, "walk");
  ASSERT_FALSE(light.empty());
  const std::string seen = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << seen;
  for (const char* key : {"onNow", "nextClass", "overdue", "exam", "weekAhead", "ticked"})
    EXPECT_TRUE(light.at(key).as_bool()) << key << ": " << seen;

  ASSERT_TRUE(student.setDarkMode(true));
  auto dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  EXPECT_TRUE(dark.at("onNow").as_bool()) << boost::json::serialize(dark);
  // A new run of the App (a reload from scratch) still shows the task ticked.
  const auto& before = light.at("progress").as_array();
  const auto& after = dark.at("progress").as_array();
  ASSERT_EQ(before.size(), 2u) << seen;
  ASSERT_EQ(after.size(), 1u) << boost::json::serialize(dark);
  EXPECT_EQ(after[0].as_int64(), before[0].as_int64() + 1) << "the tick persists across a reload";
  for (const auto& shot : dark.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "dashboard-walk" /
                                        std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_dashboard_walk_test
}  // namespace plannora::testing
