// Into an account in Chromium against plannora-backend with its test hooks: sign up, the mailed
// code from the outbox, the home tab; sign out and in again; the Google stand-in through the device
// panel's account chooser; a password reset by code, after which the old password is refused
// and the new one signs in. The sign-in screens are shot in the light and the dark theme into
// build/browser/auth/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <httplib.h>

#include "host_test_server.h"
#include "lib/services/storage_keys.h"
#include "platform/device/preferences_store.h"

namespace plannora::testing {
namespace browser_auth_walk_test {
namespace {

int loginStatus(const BackendProcess& backend, const std::string& email, const std::string& password) {
  httplib::Client client("127.0.0.1", backend.port());
  client.set_read_timeout(10, 0);
  const std::string body = boost::json::serialize(
      boost::json::object{{"provider", "email"}, {"email", email}, {"password", password}, {"device", "MOBILE"}});
  auto answer = client.Post("/auth/login", body, "application/json");
  return answer ? answer->status : -1;
}

// A phone that has run the app before and chose the dark theme.
void darkPhone(const std::string& dataDir) {
  auto prefs = PreferencesStore::open(std::filesystem::path(dataDir) / "preferences.sqlite");
  ASSERT_TRUE(prefs);
  ASSERT_TRUE((*prefs)->setBool(storage_keys::kFirstRun, false));
  ASSERT_TRUE((*prefs)->setString(storage_keys::kTheme, "dark"));
}

boost::json::object walk(const BackendProcess& backend, const HostProcessOptions& options, const char* theme,
                         const char* mode, const std::string& email = "walker@example.com") {
  HostProcess host(options);
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "auth";
  CommandResult run = runBrowserScript("auth_walk.mjs", {host.url(), backend.url(), dir.string(), theme, mode,
                                                         email, "gia@example.com"});
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  return boost::json::parse(line).as_object();
}

TEST(BrowserAuth, SignUpCodeSignInGoogleAndPasswordReset) {
  BackendProcess backend(/*testHooks=*/true);
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "auth");

  auto light = walk(backend, {.backendUrl = backend.url()}, "light", "walk");
  ASSERT_FALSE(light.empty());
  const std::string seen = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << seen;
  EXPECT_TRUE(light.at("signedUp").as_bool()) << seen;
  EXPECT_TRUE(light.at("verified").as_bool()) << "the mailed code lands on the home tab: " << seen;
  EXPECT_TRUE(light.at("signedOut").as_bool()) << "the profile's sign-out: " << seen;
  EXPECT_TRUE(light.at("signedIn").as_bool()) << seen;
  EXPECT_TRUE(light.at("google").as_bool()) << seen;
  EXPECT_TRUE(light.at("reset").as_bool()) << seen;
  EXPECT_TRUE(light.at("signedInAfterReset").as_bool()) << seen;
  EXPECT_NE(loginStatus(backend, "walker@example.com", "Walk1ng!"), 200) << "the old password no longer signs in";
  EXPECT_EQ(loginStatus(backend, "walker@example.com", "Fresh2day#"), 200);

  auto dark = walk(backend, {.backendUrl = backend.url(), .prepareDataDir = darkPhone}, "dark", "look");
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  for (const auto* shots : {&light.at("shots").as_array(), &dark.at("shots").as_array()})
    for (const auto& shot : *shots)
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "auth" /
                                          std::string(shot.at("file").as_string())));
}

// What a screen reader finds on the sign-in and sign-up pages ("look" mode): each field named by
// its label, and nothing of the sign-in page once the forgot-password page covers it.
void expectReadable(const boost::json::object& r) {
  const std::string seen = boost::json::serialize(r);
  const auto names = [&](const char* route) {
    std::vector<std::string> out;
    if (const auto* fields = r.at("fields").as_object().if_contains(route))
      for (const auto& f : fields->as_array()) out.emplace_back(f.at("name").as_string());
    return out;
  };
  EXPECT_EQ(names("/login-screen"), (std::vector<std::string>{"Email", "Password"})) << seen;
  EXPECT_EQ(names("/register-screen"), (std::vector<std::string>{"Name", "Email"})) << seen;
  // The second password field has no label of its own: its hint names it.
  EXPECT_EQ(names("/register-screen (password)"), (std::vector<std::string>{"Password", "Re-type Password"})) << seen;
  EXPECT_EQ(names("/forgot-screen"), std::vector<std::string>{"Email"}) << seen;
  EXPECT_TRUE(r.at("topRead").as_bool()) << seen;
  EXPECT_FALSE(r.at("coveredRead").as_bool()) << "the covered sign-in page is still read: " << seen;
}

TEST(BrowserAuth, MailedLinksVerifyAndResetAndAScreenReaderFindsEveryField) {
  BackendProcess backend(/*testHooks=*/true);
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    const std::string email = std::string("linker.") + theme + "@example.com";
    const HostProcessOptions phone{.backendUrl = backend.url(),
                                   .prepareDataDir = std::string(theme) == "dark" ? darkPhone : nullptr};
    auto links = walk(backend, phone, theme, "links", email);
    ASSERT_FALSE(links.empty());
    const std::string seen = boost::json::serialize(links);
    EXPECT_TRUE(links.at("errors").as_array().empty()) << seen;
    EXPECT_TRUE(links.at("signedUp").as_bool()) << seen;
    EXPECT_TRUE(links.contains("linkVerified") && links.at("linkVerified").as_bool())
        << "the verification link lands verified: " << seen;
    EXPECT_TRUE(links.at("verified").as_bool()) << "and on the home tab: " << seen;
    EXPECT_TRUE(links.at("reset").as_bool()) << seen;
    EXPECT_EQ(loginStatus(backend, email, "Fresh2day#"), 200) << "the password set through the reset link signs in";

    auto look = walk(backend, phone, theme, "look", email);
    ASSERT_FALSE(look.empty());
    EXPECT_TRUE(look.at("errors").as_array().empty()) << boost::json::serialize(look);
    expectReadable(look);
  }
}

}  // namespace
}  // namespace browser_auth_walk_test
}  // namespace plannora::testing
