// A tap the page sent on what it showed, arriving after a banner slid in over it: the back
// button of Export as PDF under the offline banner still takes the tap the page sent with the
// frame it showed. In Chromium against the demo backend, in both themes; shots go to
// build/browser/tap-frame/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_tap_frame_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "tap-frame"; }

TEST(BrowserTapFrameWalk, ATapSentBeforeTheBannerSlidInReachesWhatThePageShowed) {
  std::filesystem::remove_all(shotsDir());
  BackendProcess backend;
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ASSERT_TRUE(setDarkMode(backend, session, dark));
    HostProcess host({.backendUrl = backend.url(),
                      .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
    const auto seen = runWalk("tap_frame_walk.mjs", {host.url(), shotsDir().string(), dark ? "dark" : "light"});
    ASSERT_FALSE(seen.empty());
    const std::string text = boost::json::serialize(seen);
    EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(seen.at("covered").as_bool()) << "the banner lies over the back button: " << text;
    EXPECT_TRUE(seen.at("reached").as_bool()) << "the back button the page showed takes the tap: " << text;
    for (const auto& shot : seen.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_tap_frame_walk_test
}  // namespace plannora::testing
