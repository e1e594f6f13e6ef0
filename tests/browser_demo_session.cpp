/*
 * Gets the demo student signed in for the browser tests and runs their scripts. A test can
 * exchange credentials for tokens over HTTP and have them written into a phone's data directory,
 * or pass the credentials to the script's environment so that it signs in on screen. Both routes
 * need the device preferences written first, and the files belong in place before the App reads
 * them. Each script's result comes back as the JSON object on its last JSON line.
 */
#include "browser_demo_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <httplib.h>

#include "lib/services/storage_keys.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"

namespace plannora::testing {

namespace {

// Every failure gives an empty Session, so callers test accessToken. When status is given, it
// receives the HTTP code, or -1 if no answer came at all.
Session signInWith(const BackendProcess& backend, const std::string& email, const std::string& password, int* status) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  const std::string body = boost::json::serialize(boost::json::object{{"email", email}, {"password", password}});
  auto answer = client.Post("/auth/login", body, "application/json");
  if (status) *status = answer ? answer->status : -1;
  if (!answer || answer->status != 200) return {};
  // Held by value, because the parsed document is a temporary that ends with this statement.
  const auto data = boost::json::parse(answer->body).at("data");
  return {std::string(data.at("accessToken").as_string()), std::string(data.at("refreshToken").as_string())};
}

}  // namespace

Session signIn(const BackendProcess& backend, int* status) {
  return signInWith(backend, backend.demoEmail(), backend.demoPassword(), status);
}

Session signInAs(const BackendProcess& backend, const std::string& email, const std::string& password) {
  return signInWith(backend, email, password, nullptr);
}

// Changes the account's setting on the backend, apart from the phone's own theme that
// prepareDevice stores.
bool setDarkMode(const BackendProcess& backend, const Session& session, bool dark) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  httplib::Headers headers{{"Authorization", "Bearer " + session.accessToken}};
  const std::string body = std::string(R"({"dark_mode":")") + (dark ? "ON" : "OFF") + "\"}";
  auto answer = client.Patch("/setting", headers, body, "application/json");
  return answer && answer->status == 200;
}

void prepareDevice(const std::string& dataDir, bool dark) {
  auto prefs = PreferencesStore::open(std::filesystem::path(dataDir) / "preferences.sqlite");
  ASSERT_TRUE(prefs);
  ASSERT_TRUE((*prefs)->setBool(storage_keys::kFirstRun, false));
  ASSERT_TRUE((*prefs)->setString(storage_keys::kTheme, dark ? "dark" : "light"));
  ASSERT_TRUE((*prefs)->setBool(storage_keys::kVexaIntroSeen, true));
}

void plantSession(const std::string& dataDir, const Session& session, bool dark) {
  prepareDevice(dataDir, dark);
  // A failed ASSERT in prepareDevice returns only from that function, so the failure has to be
  // checked here to stop.
  if (::testing::Test::HasFatalFailure()) return;
  auto keychain = KeychainStore::open(std::filesystem::path(dataDir) / "keychain.sqlite");
  ASSERT_TRUE(keychain);
  ASSERT_TRUE((*keychain)->write(storage_keys::kAccessToken, session.accessToken));
  ASSERT_TRUE((*keychain)->write(storage_keys::kRefreshToken, session.refreshToken));
}

void reportSignInTime(const std::string& output) {
  constexpr std::string_view kSignedIn = "signed in through the sign-in screen in ";
  const auto at = output.find(kSignedIn);
  // Without a closing newline, find gives npos and the oversized count makes substr run to the end
  // of the output.
  if (at != std::string::npos) std::cout << output.substr(at, output.find('\n', at) - at) << "\n";
}

ScriptEnv signInThroughScreen(const BackendProcess& backend) {
  return {{"PLANNORA_SIGN_IN_EMAIL", backend.demoEmail()}, {"PLANNORA_SIGN_IN_PASSWORD", backend.demoPassword()}};
}

// A non-zero exit is recorded as a failure, yet any JSON line is still returned; an empty object
// means there was none.
boost::json::object runWalk(const std::string& script, const std::vector<std::string>& args, const ScriptEnv& env) {
  CommandResult run = runBrowserScript(script, args, env);
  reportSignInTime(run.output);
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  return boost::json::parse(line).as_object();
}

}  // namespace plannora::testing
