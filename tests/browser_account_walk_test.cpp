// The account screens in Chromium against the demo backend as the demo student. The student signs
// in through the sign-in screen, edits the profile's name, switches dark mode (the theme changes),
// picks an app icon (it shows on the home screen) and signs out (the classic icon comes back);
// signed in through the screen again the account is deleted, after which the backend refuses the
// demo credentials. In between every account screen is shot in the light and the dark theme into
// build/browser/account/ on a phone that starts with a session it kept from before (the
// restored session loads the user's settings like a sign-in does).
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_account_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "account"; }

// Without a session the walk signs in through the sign-in screen first.
boost::json::object walk(const BackendProcess& backend, const Session* session, bool dark, const char* mode) {
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      if (session) plantSession(dir, *session, dark);
                      else prepareDevice(dir, dark);
                    }});
  std::vector<std::string> args{host.url(), shotsDir().string(), dark ? "dark" : "light", mode, backend.demoEmail()};
  if (!session) args.push_back(backend.demoPassword());
  return runWalk("account_walk.mjs", args);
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
  auto walked = walk(backend, nullptr, false, "walk");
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
    auto looked = walk(backend, &again, dark, "look");
    ASSERT_FALSE(looked.empty());
    EXPECT_TRUE(looked.at("errors").as_array().empty()) << boost::json::serialize(looked);
    expectShotsSaved(looked);
  }

  auto deleted = walk(backend, nullptr, true, "delete");
  ASSERT_FALSE(deleted.empty());
  EXPECT_TRUE(deleted.at("errors").as_array().empty()) << boost::json::serialize(deleted);
  EXPECT_TRUE(deleted.at("deleted").as_bool()) << boost::json::serialize(deleted);
  int status = 0;
  EXPECT_TRUE(signIn(backend, &status).accessToken.empty());
  EXPECT_NE(status, 200) << "the deleted account still signs in";
}

}  // namespace
}  // namespace browser_account_walk_test
}  // namespace plannora::testing
