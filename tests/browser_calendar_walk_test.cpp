// The calendar in Chromium against the demo backend, signed in as the demo student: today's task
// reached by the keyboard (Tab to its card, Enter opens it; Tab to its tick, Space ticks it), a day
// with a class, the class dragged an hour later with the mouse (the backend's row moves), dragged
// again while the backend refuses (it springs back) and an hour later again with a finger (the
// row moves again), the drawer, the week and month views, the next month and back, and a day
// opened from the month. Every view is shot in the light and the dark theme into
// build/browser/calendar_walk/.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <filesystem>
#include <httplib.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_calendar_walk_test {
namespace {

// A "walk" run signs in through the sign-in screen; a "look" run starts on the session the phone
// kept (the restored-session path, without the sign-in's time).
boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  const bool throughScreen = std::string_view(mode) == "walk";
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      if (throughScreen) prepareDevice(dir, dark);
                      else plantSession(dir, session, dark);
                    }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "calendar_walk";
  const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
  return runWalk("calendar_walk.mjs",
                 {host.url(), dir.string(), dark ? "dark" : "light", mode, backend.url(), session.accessToken}, env);
}

// The start times ("HH:MM") of the classes of `subject` on `day` ("YYYY-MM-DD"), as the backend
// has them.
std::vector<std::string> classStarts(const BackendProcess& backend, const Session& session, const std::string& day,
                                     const std::string& subject) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  httplib::Headers headers{{"Authorization", "Bearer " + session.accessToken}};
  auto answer = client.Get("/user-calendar/calendar?start_date=" + day + "T00:00:00.000&end_date=" + day +
                               "T23:59:59.000",
                           headers);
  std::vector<std::string> starts;
  if (!answer || answer->status != 200) return starts;
  const boost::json::value body = boost::json::parse(answer->body);
  for (const auto& item : body.at("data").as_array()) {
    const auto& o = item.as_object();
    const auto* kind = o.if_contains("entity_type");
    const auto* about = o.if_contains("subject");
    const auto* start = o.if_contains("start_time");
    if (!kind || *kind != "CLASS" || !about || !about->is_object() || !start || !start->is_string()) continue;
    const auto* name = about->as_object().if_contains("name");
    if (!name || *name != subject.c_str() || start->as_string().size() < 16) continue;
    starts.emplace_back(start->as_string().subview(11, 5));
  }
  return starts;
}

TEST(BrowserCalendar, DaysWeeksAndMonths) {
  BackendProcess backend(/*testHooks=*/true);
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "calendar_walk");

  auto light = walk(backend, session, false, "walk");
  ASSERT_FALSE(light.empty());
  const std::string all = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << all;
  const auto& months = light.at("months").as_array();
  ASSERT_EQ(months.size(), 3u) << all;
  EXPECT_NE(months[0], months[1]) << "the next month: " << all;
  EXPECT_EQ(months[0], months[2]) << "and back: " << all;
  EXPECT_TRUE(light.at("dayOpened").as_bool()) << all;
  EXPECT_FALSE(light.at("classTime").as_string().empty()) << "a day with a class is drawn with its times: " << all;

  // Today's task by the keyboard: its card, then its tick, each a control of its own.
  ASSERT_TRUE(light.at("keyboard").is_object()) << all;
  const auto& keyboard = light.at("keyboard").as_object();
  EXPECT_GT(keyboard.at("tabsToCard").as_int64(), 0) << "Tab reaches the task's card: " << all;
  EXPECT_TRUE(keyboard.at("opened").as_bool()) << "Enter on the card opens the task: " << all;
  EXPECT_TRUE(keyboard.at("tickAfterCard").as_bool()) << "the next Tab reaches its tick: " << all;
  EXPECT_TRUE(keyboard.at("ticked").as_bool()) << "Space ticks it: " << all;

  // A day of the month that holds tiles, by the keyboard: the day itself, not only its tiles.
  ASSERT_TRUE(light.at("dayByKeyboard").is_object()) << all;
  const auto& monthDay = light.at("dayByKeyboard").as_object();
  EXPECT_FALSE(monthDay.at("day").as_string().empty()) << "a day with tiles is a control named by its date: " << all;
  EXPECT_GT(monthDay.at("tabs").as_int64(), 0) << "Tab reaches the day: " << all;
  EXPECT_TRUE(monthDay.at("opened").as_bool()) << "Enter on the day opens it: " << all;

  // The drag moved the class on the backend; the refused drag left it there and sprang back.
  ASSERT_TRUE(light.at("moved").is_object()) << all;
  const auto& moved = light.at("moved").as_object();
  const std::string subject(moved.at("subject").as_string()), day(moved.at("day").as_string());
  const std::string from(moved.at("from").as_string()), to(moved.at("to").as_string());
  ASSERT_FALSE(from.empty()) << all;
  ASSERT_FALSE(to.empty()) << all;
  EXPECT_NE(from, to) << "the dropped class is drawn where it was dropped: " << all;
  const auto stored = [](const boost::json::object& step, const std::string& start) {
    const auto& list = step.at("stored").as_array();
    return std::ranges::find(list, boost::json::value(start)) != list.end();
  };
  EXPECT_TRUE(stored(moved, to)) << "the backend has the class at its new time: " << all;
  EXPECT_FALSE(stored(moved, from)) << "and no longer at the old one: " << all;
  ASSERT_TRUE(light.at("refused").is_object()) << all;
  const auto& refused = light.at("refused").as_object();
  EXPECT_EQ(refused.at("was").as_string(), to) << all;
  EXPECT_NE(refused.at("shownAt").as_string(), to) << "the refused drop is first shown where it was dropped: " << all;
  EXPECT_EQ(refused.at("backAt").as_string(), to) << "then springs back: " << all;

  // The finger's drag moved it again, from where the refused drag left it.
  ASSERT_TRUE(light.at("touched").is_object()) << all;
  const auto& touched = light.at("touched").as_object();
  const std::string touchedTo(touched.at("to").as_string());
  EXPECT_EQ(touched.at("from").as_string(), to) << all;
  EXPECT_NE(touchedTo, to) << "the class is drawn where the finger dropped it: " << all;
  EXPECT_TRUE(stored(touched, touchedTo)) << all;
  EXPECT_FALSE(stored(touched, to)) << all;
  const std::vector<std::string> starts = classStarts(backend, session, day, subject);
  EXPECT_NE(std::ranges::find(starts, touchedTo), starts.end()) << "the backend keeps the finger's move: " << all;

  ASSERT_TRUE(setDarkMode(backend, session, true));
  auto dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  for (const auto& shot : dark.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "calendar_walk" /
                                        std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_calendar_walk_test
}  // namespace plannora::testing
