// The home screen beside the phone in Chromium, signed in as the demo student: the App's
// dashboard writes the widget documents and the four widget programs show them in every size,
// in the light and the dark theme. In the last pass a tick in the to-do widget runs the App's
// background process, which marks the task done: the widget shows it ticked and the dashboard
// counts it done, and a push the backend sends the student shows as a banner over the phone.
// Shots go to build/browser/home-widgets/.
//
// The demo seed is laid out relative to the real "now"; the walk runs the phone in a
// whole-hour zone where it is about 18:00 and adds a class on now, one after it and a task
// due later, so the widgets' contents never depend on when the test runs.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fmt/format.h>
#include <httplib.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_home_widgets_test {
namespace {

// A fixed-offset zone in which it is 18:xx now, and the local wall time there.
struct EveningZone {
  std::string id;
  std::chrono::sys_seconds localNow;
};

EveningZone eveningZone() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto utcHour = std::chrono::hh_mm_ss(now - std::chrono::floor<std::chrono::days>(now)).hours().count();
  int offset = 18 - static_cast<int>(utcHour);
  if (offset > 14) offset -= 24;
  const std::string id = offset == 0 ? "Etc/GMT" : fmt::format("Etc/GMT{}{}", offset > 0 ? "-" : "+", std::abs(offset));
  return {id, now + std::chrono::hours(offset)};
}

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

 private:
  httplib::Client client_;
  httplib::Headers headers_;
};

// A phone the student used before: with `session` stored on it (a restored session), or signed
// out (the walk signs in through the sign-in screen).
void plantPhone(const std::string& dataDir, const Session* session, bool dark) {
  if (session) plantSession(dataDir, *session, dark);
  else prepareDevice(dataDir, dark);
  if (::testing::Test::HasFatalFailure()) return;
  // Notifications were allowed on this phone before (the phone remembers the answer).
  std::ofstream(std::filesystem::path(dataDir) / "permissions.json") << R"({"notification":"granted"})";
  // No widget settings were ever saved on this phone: the widgets follow the app's theme alone.
}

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

// The pass that ticks a task signs in through the sign-in screen; the pass that only reads the
// widgets starts on the session the phone kept (the restored-session path, without the
// sign-in's time).
boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark,
                         const std::string& taskToTick) {
  const bool throughScreen = !taskToTick.empty();
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      plantPhone(dir, throughScreen ? nullptr : &session, dark);
                    }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "home-widgets";
  std::vector<std::string> args{host.url(), dir.string(), dark ? "dark" : "light", "Mathematics"};
  if (!taskToTick.empty()) args.insert(args.end(), {taskToTick, backend.url(), backend.demoEmail()});
  return runWalk("home_widgets_walk.mjs", args, throughScreen ? signInThroughScreen(backend) : ScriptEnv{});
}

std::string text(const boost::json::object& r, const char* id) {
  const auto* widgets = r.at("widgets").as_object().if_contains(id);
  return widgets ? std::string(widgets->as_string()) : std::string();
}

TEST(BrowserHomeWidgets, TheDemoStudentsWidgetsInEverySizeAndBothThemes) {
  BackendProcess backend(/*testHooks=*/true);
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "home-widgets");

  const EveningZone zone = eveningZone();
  ScopedTz tz(zone.id);
  DemoStudent student(backend, session, zone.id);
  using std::chrono::minutes;
  const auto now = zone.localNow;
  const std::string maths = student.subjectId("Mathematics"), english = student.subjectId("English"),
                    history = student.subjectId("History");
  ASSERT_FALSE(maths.empty());
  auto entry = [](const char* kind, const std::string& subject, std::chrono::sys_seconds start,
                  std::chrono::sys_seconds end, boost::json::object meta) {
    return boost::json::object{{"entity_type", kind}, {"type", "ONCE"}, {"subject_id", subject},
                               {"start_time", wall(start)}, {"end_time", wall(end)}, {"meta_data", std::move(meta)}};
  };
  ASSERT_TRUE(student.create(entry("CLASS", maths, now - minutes(20), now + minutes(40), {{"room", "M4"}})));
  ASSERT_TRUE(student.create(entry("CLASS", english, now + minutes(50), now + minutes(110), {{"room", "E1"}})));
  ASSERT_TRUE(student.create(boost::json::object{{"entity_type", "TASK"}, {"type", "ONCE"}, {"subject_id", history},
                                                 {"due_date", wall(now + minutes(240))}, {"task_has_time", true},
                                                 {"meta_data", {{"title", "Revise the Tudor timeline"}}}}));

  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // The App takes the account's theme when the student signs in.
    ASSERT_TRUE(setDarkMode(backend, session, dark));
    // The tick is the last pass's: the backend keeps the task done afterwards.
    const auto r = walk(backend, session, dark, dark ? "Revise the Tudor timeline" : "");
    ASSERT_FALSE(r.empty());
    const std::string seen = boost::json::serialize(r);
    EXPECT_TRUE(r.at("errors").as_array().empty()) << seen;
    for (const char* id : {"lessonwidgets-current-small", "lessonwidgets-current-medium", "lessonwidgets-current-large",
                           "lessonwidgets-glance-small", "lessonwidgets-glance-medium", "lessonwidgets-glance-large",
                           "dueswidget-small", "dueswidget-medium", "dueswidget-large", "focuswidget-small",
                           "focuswidget-large", "agendawidget-small"})
      EXPECT_FALSE(text(r, id).empty()) << id << ": " << seen;
    EXPECT_NE(text(r, "lessonwidgets-current-medium").find("NOW"), std::string::npos) << seen;
    EXPECT_NE(text(r, "lessonwidgets-current-medium").find("UP NEXT"), std::string::npos) << seen;
    EXPECT_NE(text(r, "lessonwidgets-current-large").find("English"), std::string::npos) << seen;
    EXPECT_NE(text(r, "lessonwidgets-glance-medium").find("Mathematics"), std::string::npos) << seen;
    EXPECT_NE(text(r, "dueswidget-large").find("Revise the Tudor timeline"), std::string::npos) << seen;
    EXPECT_NE(text(r, "focuswidget-small").find("25:00"), std::string::npos) << seen;
    EXPECT_NE(text(r, "agendawidget-small").find("UP NEXT"), std::string::npos) << seen;
    // Every widget in the app's theme, before any widget settings were saved.
    const char* scheme = dark ? "dark" : "light";
    for (const char* id : {"lessonwidgets-current-small", "lessonwidgets-current-large", "lessonwidgets-glance-medium",
                           "dueswidget-small", "dueswidget-medium", "dueswidget-large"})
      EXPECT_EQ(r.at("schemes").at(id).as_string(), scheme) << id << ": " << seen;
    // No text is cut short, runs past its widget or lies over another text, in any size.
    EXPECT_TRUE(r.at("tight").as_array().empty()) << seen;
    EXPECT_TRUE(r.at("opened").as_bool()) << "a tap on the class opens it in the App: " << seen;
    if (dark) {
      ASSERT_TRUE(r.at("ticked").is_object()) << seen;
      const auto& ticked = r.at("ticked").as_object();
      EXPECT_NE(std::string(ticked.at("widget").as_string()).find("Done"), std::string::npos) << seen;
      EXPECT_EQ(ticked.at("doneAfter").at(0).as_int64(), ticked.at("doneBefore").at(0).as_int64() + 1) << seen;
      EXPECT_TRUE(ticked.at("othersKept").as_bool()) << "a widget the tick did not change is not drawn again: " << seen;
      EXPECT_TRUE(ticked.at("tight").as_array().empty()) << "texts fit after the tick too: " << seen;
      ASSERT_TRUE(r.at("push").is_string()) << seen;
      EXPECT_NE(std::string(r.at("push").as_string()).find("Room H2"), std::string::npos) << seen;
    }
    for (const auto& shot : r.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "home-widgets" /
                                          std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_home_widgets_test
}  // namespace plannora::testing
