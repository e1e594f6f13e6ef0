// The account screens in Chromium against the demo backend, signed in as the demo student (the
// session the backend gives at sign-in is put into the host's device stores before it starts):
// the profile's name is edited, the settings' dark-mode switch changes the theme, an app icon is
// picked and shows on the home screen, the student signs out (the classic icon comes back);
// signed in again the account is deleted, after which the backend refuses the demo credentials.
// Every account screen is shot in the light and the dark theme into build/browser/account/.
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

// POST "/auth/login" with the demo credentials: the session, or an empty one with the status.
Session signIn(const BackendProcess& backend, int* status = nullptr) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  const std::string body = boost::json::serialize(
      boost::json::object{{"email", backend.demoEmail()}, {"password", backend.demoPassword()}});
  auto answer = client.Post("/auth/login", body, "application/json");
  if (status) *status = answer ? answer->status : -1;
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

// The stores of a phone on which the student signed in before: the tokens in the keychain, the
// first-run flag cleared (so start-up keeps the keychain), the theme chosen and the assistant's
// intro already seen.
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

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "account"; }

boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
  CommandResult run = runBrowserScript(
      "account_walk.mjs", {host.url(), shotsDir().string(), dark ? "dark" : "light", mode, backend.demoEmail()});
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  return boost::json::parse(line).as_object();
}

void expectShotsSaved(const boost::json::object& result) {
  for (const auto& shot : result.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
}

TEST(BrowserAccount, TheDemoStudentEditsSwitchesSignsOutAndDeletesTheAccount) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  std::filesystem::remove_all(shotsDir());

  const Session first = signIn(backend);
  ASSERT_FALSE(first.accessToken.empty());
  ASSERT_TRUE(setDarkMode(backend, first, false));
  auto walked = walk(backend, first, false, "walk");
  ASSERT_FALSE(walked.empty());
  const std::string text = boost::json::serialize(walked);
  EXPECT_TRUE(walked.at("errors").as_array().empty()) << text;
  EXPECT_TRUE(walked.at("nameEdited").as_bool()) << text;
  EXPECT_NE(walked.at("themeBefore").as_string(), walked.at("themeAfter").as_string()) << text;
  EXPECT_TRUE(walked.at("iconPicked").as_bool()) << text;
  EXPECT_TRUE(walked.at("signedOut").as_bool()) << text;
  EXPECT_TRUE(walked.at("iconBackToClassic").as_bool()) << text;
  expectShotsSaved(walked);

  // Signed in again, every screen in both themes.
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const Session again = signIn(backend);
    ASSERT_FALSE(again.accessToken.empty());
    ASSERT_TRUE(setDarkMode(backend, again, dark));
    auto looked = walk(backend, again, dark, "look");
    ASSERT_FALSE(looked.empty());
    EXPECT_TRUE(looked.at("errors").as_array().empty()) << boost::json::serialize(looked);
    expectShotsSaved(looked);
  }

  const Session last = signIn(backend);
  ASSERT_FALSE(last.accessToken.empty());
  auto deleted = walk(backend, last, true, "delete");
  ASSERT_FALSE(deleted.empty());
  EXPECT_TRUE(deleted.at("errors").as_array().empty()) << boost::json::serialize(deleted);
  EXPECT_TRUE(deleted.at("deleted").as_bool()) << boost::json::serialize(deleted);
  int status = 0;
  EXPECT_TRUE(signIn(backend, &status).accessToken.empty());
  EXPECT_NE(status, 200) << "the deleted account still signs in";
}

}  // namespace
}  // namespace plannora::testing
