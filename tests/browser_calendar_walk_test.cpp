// The calendar in Chromium against the demo backend, signed in as the demo student: a day with
// a class, the drawer, the week and month views, the next month and back, and a day opened from
// the month. Every view is shot in the light and the dark theme into build/browser/calendar_walk/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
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

bool setDarkMode(const BackendProcess& backend, const Session& session, bool dark) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  httplib::Headers headers{{"Authorization", "Bearer " + session.accessToken}};
  const std::string body = std::string(R"({"dark_mode":")") + (dark ? "ON" : "OFF") + "\"}";
  auto answer = client.Patch("/setting", headers, body, "application/json");
  return answer && answer->status == 200;
}

// A phone on which the student signed in before, with the one-time hints already seen.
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

boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "calendar_walk";
  CommandResult run =
      runBrowserScript("calendar_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light", mode});
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  return boost::json::parse(line).as_object();
}

TEST(BrowserCalendar, DaysWeeksAndMonths) {
  BackendProcess backend;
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

  ASSERT_TRUE(setDarkMode(backend, session, true));
  auto dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  for (const auto& shot : dark.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "calendar_walk" /
                                        std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace plannora::testing
