// The task form of the new-entry hub in Chromium against the demo backend, signed in as the
// demo student: the tab bar's middle button opens the hub on its Tasks page, and a weekly
// repeat shows the repeat panel with its weekdays. Each step is shot in the light and the dark
// theme into build/browser/tasks/.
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

// The stores of a phone on which the student signed in before.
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

TEST(BrowserTaskWalk, TheHubOpensOnTheTaskFormWithItsRepeatPanel) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "tasks";
  std::filesystem::remove_all(dir);
  for (const bool dark : {false, true}) {
    const std::string theme = dark ? "dark" : "light";
    SCOPED_TRACE(theme);
    const std::string title = "Vocabulary " + theme;
    HostProcess host({.backendUrl = backend.url(),
                      .prepareDataDir = [&](const std::string& data) { plantSession(data, session, dark); }});
    CommandResult run = runBrowserScript("task_walk.mjs", {host.url(), dir.string(), theme, title});
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto result = boost::json::parse(line).as_object();
    EXPECT_TRUE(result.at("errors").as_array().empty()) << line;
    EXPECT_TRUE(result.at("repeat").as_bool()) << line;
    const auto& shots = result.at("shots").as_array();
    ASSERT_GE(shots.size(), 3u) << line;
    const std::string hub = boost::json::serialize(shots[1].at("texts"));
    EXPECT_NE(hub.find("New Task"), std::string::npos) << hub;
    EXPECT_NE(hub.find("Save task"), std::string::npos) << hub;
    const std::string repeat = boost::json::serialize(shots.back().at("texts"));
    EXPECT_NE(repeat.find("FREQUENCY"), std::string::npos) << repeat;
    EXPECT_NE(repeat.find("START DATE"), std::string::npos) << repeat;
    for (const auto& shot : result.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace plannora::testing
