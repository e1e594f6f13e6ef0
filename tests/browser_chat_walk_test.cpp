// The study assistant in Chromium against the demo backend, signed in as the demo student: on a
// day with classes and no task the dashboard's quick-capture card adds a typed task; the
// assistant opens from the tab bar, a task asked for in plain English is proposed, accepted and
// shown on the dashboard, a weekly class on two days is proposed, one day's times adjusted and
// both added, and after a reload the conversation is in the history list. Shot in the light and
// the dark theme into build/browser/chat-walk/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <httplib.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_chat_walk_test {
namespace {

// The task asked for: the brief's Friday while that Friday lies in the dashboard's week (Monday
// to Thursday); later in the week a Friday falls beyond it, so the task is asked for today.
std::string taskSentence() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int weekday = local.tm_wday == 0 ? 7 : local.tm_wday;  // 1 = Monday
  return weekday <= 4 ? "add maths homework due friday at 5pm" : "add maths homework due today at 11pm";
}

// Takes the demo student's tasks off today's dashboard (today's and the overdue ones), so that
// the quick-capture card, which shows on a day with classes and no task, asks what is due. True
// when today has a class (without one the card never shows).
bool clearTodaysTasks(const BackendProcess& backend, const Session& session) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  const httplib::Headers headers{{"Authorization", "Bearer " + session.accessToken}};
  auto day = client.Get("/user-calendar/dashboard", headers);
  if (!day || day->status != 200) {
    ADD_FAILURE() << "the dashboard did not answer";
    return false;
  }
  const boost::json::value data = boost::json::parse(day->body).at("data");
  for (const auto& item : data.at("schedules").as_array()) {
    if (item.at("entity_type") != "TASK") continue;
    auto gone = client.Delete("/user-calendar/" + std::string(item.at("id").as_string()), headers);
    EXPECT_TRUE(gone && gone->status == 200) << item;
  }
  return data.at("classCount").to_number<std::int64_t>() > 0;
}

// A "walk" run signs in through the sign-in screen; a "look" run starts on the session the phone
// kept (the restored-session path, without the sign-in's time).
boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode,
                         bool capture = false) {
  const bool throughScreen = std::string_view(mode) == "walk";
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      if (throughScreen) prepareDevice(dir, dark);
                      else plantSession(dir, session, dark);
                    }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "chat-walk";
  const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
  return runWalk("chat_walk.mjs",
                 {host.url(), dir.string(), dark ? "dark" : "light", mode, taskSentence(), capture ? "capture" : ""}, env);
}

TEST(BrowserChatWalk, AskAcceptSeeItOnTheDashboardAndFindTheChatAfterAReload) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "chat-walk");

  const bool classesToday = clearTodaysTasks(backend, session);
  auto light = walk(backend, session, false, "walk", classesToday);
  ASSERT_FALSE(light.empty());
  const std::string seen = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << seen;
  for (const char* key : {"opened", "proposed", "accepted", "onDashboard", "classProposed", "classAdjusted", "classAccepted"})
    EXPECT_TRUE(light.at(key).as_bool()) << key << ": " << seen;
  if (classesToday)
    for (const char* key : {"captureCard", "captureProposed", "captureAdded"})
      EXPECT_TRUE(light.at(key).as_bool()) << key << ": " << seen;

  ASSERT_TRUE(setDarkMode(backend, session, true));
  auto dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.empty());
  const std::string seenDark = boost::json::serialize(dark);
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << seenDark;
  EXPECT_TRUE(dark.at("opened").as_bool()) << seenDark;
  EXPECT_TRUE(dark.at("history").as_bool()) << "the conversation is kept across a reload: " << seenDark;
  for (const auto* result : {&light, &dark})
    for (const auto& shot : result->at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "chat-walk" /
                                          std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_chat_walk_test
}  // namespace plannora::testing
