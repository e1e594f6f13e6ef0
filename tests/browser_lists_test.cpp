// The activity lists in Chromium against the demo backend, signed in as the demo student (the
// session the backend gives at sign-in is put into the host's device stores before it starts):
// the class list pages, a task ticked off stays ticked after a reload, the see-all page opens,
// search finds an entry. Every list screen is shot in the light and the dark theme into
// build/browser/lists/.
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

// The stores of a phone on which the student signed in before: the tokens in the keychain and
// the first-run flag already cleared (so start-up keeps the keychain) and the assistant's intro
// already seen.
void plantSession(const std::string& dataDir, const Session& session, bool dark) {
  auto prefs = PreferencesStore::open(std::filesystem::path(dataDir) / "preferences.sqlite");
  ASSERT_TRUE(prefs);
  ASSERT_TRUE((*prefs)->setBool(storage_keys::kFirstRun, false));
  ASSERT_TRUE((*prefs)->setString(storage_keys::kTheme, dark ? "dark" : "light"));
  // The apps tab's one-time assistant intro would float above the lists.
  ASSERT_TRUE((*prefs)->setBool(storage_keys::kVexaIntroSeen, true));
  auto keychain = KeychainStore::open(std::filesystem::path(dataDir) / "keychain.sqlite");
  ASSERT_TRUE(keychain);
  ASSERT_TRUE((*keychain)->write(storage_keys::kAccessToken, session.accessToken));
  ASSERT_TRUE((*keychain)->write(storage_keys::kRefreshToken, session.refreshToken));
}

boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "lists";
  CommandResult run = runBrowserScript("lists_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light", mode});
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  return boost::json::parse(line).as_object();
}

TEST(BrowserLists, TheDemoStudentPagesTicksAndSearches) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "lists");

  auto light = walk(backend, session, false, "walk");
  ASSERT_FALSE(light.empty());
  EXPECT_TRUE(light.at("errors").as_array().empty()) << boost::json::serialize(light);
  const auto& rows = light.at("classRows").as_array();
  ASSERT_EQ(rows.size(), 2u) << boost::json::serialize(light);
  EXPECT_GE(rows[0].as_int64(), 1);
  EXPECT_GT(rows[1].as_int64(), rows[0].as_int64()) << "scrolling to the end loads the next page: " << boost::json::serialize(light);
  EXPECT_TRUE(light.at("ticked").as_bool()) << boost::json::serialize(light);
  EXPECT_TRUE(light.at("tickedAfterReload").as_bool()) << boost::json::serialize(light);
  EXPECT_TRUE(light.at("seeAll").as_bool()) << boost::json::serialize(light);
  EXPECT_TRUE(light.at("found").as_bool()) << boost::json::serialize(light);

  ASSERT_TRUE(setDarkMode(backend, session, true));
  auto dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  EXPECT_TRUE(dark.at("found").as_bool()) << boost::json::serialize(dark);
  for (const auto& shot : dark.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "lists" /
                                        std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace plannora::testing
