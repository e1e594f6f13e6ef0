// The study assistant in Chromium against the demo backend, signed in as the demo student: it
// opens from the tab bar, a task asked for in plain English is proposed, accepted and shown on
// the dashboard, a weekly class is proposed and accepted, and after a reload the conversation
// is in the history list. Shot in the light and the dark theme into build/browser/chat-walk/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <ctime>
#include <filesystem>
#include <httplib.h>

#include "host_test_server.h"
#include "lib/services/storage_keys.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"

namespace plannora::testing {
namespace {

struct Session {
  std::string accessToken, refreshToken;
};

Session signIn(const BackendProcess& backend) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  const std::string body = boost::json::serialize(
      boost::json::object{{"email", backend.demoEmail()}, {"password", backend.demoPassword()}});
  auto answer = client.Post("/auth/login", body, "application/json");
  if (!answer || answer->status != 200) return {};
  const auto data = boost::json::parse(answer->body).at("data");
  return {std::string(data.at("accessToken").as_string()), std::string(data.at("refreshToken").as_string())};
}

void plantSession(const std::string& dataDir, const Session& session, bool dark) {
  auto prefs = PreferencesStore::open(std::filesystem::path(dataDir) / "preferences.sqlite");
  ASSERT_TRUE(prefs);
  ASSERT_TRUE((*prefs)->setBool(storage_keys::kFirstRun, false));
  ASSERT_TRUE((*prefs)->setString(storage_keys::kTheme, dark ? "dark" : "light"));
  ASSERT_TRUE((*prefs)->setBool(storage_keys::kVexaIntroSeen, true));
  auto keychain = KeychainStore::open(std::filesystem::path(dataDir) / "keychain.sqlite");
  ASSERT_TRUE(keychain);
  ASSERT_TRUE((*keychain)->write(storage_keys::kAccessToken, session.accessToken));
  ASSERT_TRUE((*keychain)->write(storage_keys::kRefreshToken, session.refreshToken));
}

// The task asked for: the brief's Friday while that Friday lies in the dashboard's week (Monday
// to Thursday); later in the week a Friday falls beyond it, so the task is asked for today.
std::string taskSentence() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int weekday = local.tm_wday == 0 ? 7 : local.tm_wday;  // 1 = Monday
  return weekday <= 4 ? "add maths homework due friday at 5pm" : "add maths homework due today at 11pm";
}

boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "chat-walk";
  CommandResult run =
      runBrowserScript("chat_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light", mode, taskSentence()});
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  return boost::json::parse(line).as_object();
}

bool setDarkMode(const BackendProcess& backend, const Session& session, bool dark) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  auto answer = client.Patch("/setting", {{"Authorization", "Bearer " + session.accessToken}},
                             std::string(R"({"dark_mode":")") + (dark ? "ON" : "OFF") + "\"}", "application/json");
  return answer && answer->status == 200;
}

TEST(BrowserChatWalk, AskAcceptSeeItOnTheDashboardAndFindTheChatAfterAReload) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "chat-walk");

  auto light = walk(backend, session, false, "walk");
  ASSERT_FALSE(light.empty());
  const std::string seen = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << seen;
  for (const char* key : {"opened", "proposed", "accepted", "onDashboard", "classProposed", "classAccepted"})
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
}  // namespace plannora::testing
