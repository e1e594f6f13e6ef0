// The run command's pieces (the demo backend and the host) walked in Chromium like a person's
// first minute: splash, then the first screen the splash decides on for someone signed out; a
// web link typed in the device panel reopens the app on the splash screen and comes back to the
// same first screen; the device panel's connectivity switch turned off shows the app's offline
// banner, and turned on again takes it away.
// Each step's picture is left in build/browser/walk/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cstdio>
#include <filesystem>
#include <stdlib.h>

#include "host_test_server.h"

namespace plannora::testing {
namespace browser_walk_test {
namespace {

std::string join(const boost::json::value& texts) {
  std::string all;
  for (const auto& t : texts.as_array()) all += std::string(t.as_string()) + " | ";
  return all;
}

TEST(BrowserWalk, SplashThenOnboardingAWebLinkReopensTheSplashAndOfflineShowsTheBanner) {
  BackendProcess backend;
  std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "walk";
  char data[] = "/tmp/plannora-walk-XXXXXX";
  ASSERT_NE(mkdtemp(data), nullptr);
  // The consent questions were answered on this phone: the walk is about the splash and onboarding.
  std::filesystem::create_directories(std::string(data) + "/device");
  answerConsent(std::string(data) + "/device");

  // The script starts the host once the browser is up, so the splash is still on when it looks.
  CommandResult run = runBrowserScript("host_walk.mjs", {hostBinary(), std::string(data) + "/device", backend.url(),
                                                         dir.string()});
  std::filesystem::remove_all(data);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  auto r = boost::json::parse(line).as_object();
  EXPECT_TRUE(r.at("errors").as_array().empty()) << line;

  // The splash at start is only a picture: on a busy machine the app decides before the page's
  // first frame. The link step reopens it while the page watches.
  if (!r.at("splash").at("held").as_bool()) std::printf("note: the page opened after the splash had ended\n");
  for (const char* step : {"first", "afterLink", "offline", "online"}) {
    SCOPED_TRACE(step);
    const auto& s = r.at(step).as_object();
    EXPECT_TRUE(s.at("held").as_bool()) << join(s.at("texts"));
  }
  // Signed out on a fresh phone, the splash goes on to onboarding: who the app is for.
  std::string first = join(r.at("first").at("texts"));
  EXPECT_NE(first.find("Who's this for?"), std::string::npos) << first;
  EXPECT_EQ(join(r.at("afterLink").at("texts")), first) << "the link comes back to the same decision";
}

}  // namespace
}  // namespace browser_walk_test
}  // namespace plannora::testing
