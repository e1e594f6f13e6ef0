// The welcome wizard in Chromium against the demo backend, signed in as the demo student and
// opened through the host page's route menu: its three steps, the school-year set-up with a
// rotation, the class form, the review and the success screen with the walkthrough question;
// then the parent's slides.
// Shot in the light and the dark theme into build/browser/welcome-walk/.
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

bool setDarkMode(const BackendProcess& backend, const Session& session, bool dark) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  auto answer = client.Patch("/setting", {{"Authorization", "Bearer " + session.accessToken}},
                             std::string(R"({"dark_mode":")") + (dark ? "ON" : "OFF") + "\"}", "application/json");
  return answer && answer->status == 200;
}

TEST(BrowserWelcomeWalk, TheWizardsPagesInBothThemes) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "welcome-walk";
  std::filesystem::remove_all(dir);

  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ASSERT_TRUE(setDarkMode(backend, session, dark));
    HostProcess host({.backendUrl = backend.url(),
                      .prepareDataDir = [&](const std::string& d) { plantSession(d, session, dark); }});
    CommandResult run = runBrowserScript("welcome_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light"});
    EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto result = boost::json::parse(line).as_object();
    const std::string seen = boost::json::serialize(result);
    EXPECT_TRUE(result.at("errors").as_array().empty()) << seen;
    for (const char* step : {"welcome_name", "welcome_study", "welcome_schedule", "welcome_setup",
                             "welcome_setup_rotation", "welcome_class_form", "welcome_review", "welcome_success",
                             "welcome_walkthrough", "parent_slides"}) {
      const auto* reached = result.at("reached").as_object().if_contains(step);
      EXPECT_TRUE(reached && reached->as_bool()) << step << ": " << seen;
    }
    for (const auto& shot : result.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace plannora::testing
