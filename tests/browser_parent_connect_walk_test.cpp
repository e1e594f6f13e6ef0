// Two phones against one plannora-backend in Chromium: the parent's join code and its QR code,
// the student's phone opening the code's link as an app link, the parent's screen moving on
// within one polling period, the student among the connected students, a colour and an alert
// that survive signing out and in. Run in the light and the dark theme; shots in
// build/browser/parent_connect/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "host_test_server.h"

namespace plannora::testing {
namespace browser_parent_connect_walk_test {
namespace {

TEST(BrowserParentConnect, JoinCodeConnectsAStudentAndTheChoicesOutliveSignOut) {
  BackendProcess backend(/*testHooks=*/true);
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "parent_connect";
  std::filesystem::remove_all(dir);
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    HostProcess parentPhone({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme)});
    HostProcess studentPhone({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme)});
    const std::string tag = theme;
    CommandResult run = runBrowserScript("parent_connect_walk.mjs",
                                         {parentPhone.url(), studentPhone.url(), backend.url(), dir.string(), theme,
                                          "pat." + tag + "@example.com", "maya." + tag + "@example.com", "Walk1ng!"});
    EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto walked = boost::json::parse(line).as_object();
    const std::string seen = boost::json::serialize(walked);
    EXPECT_TRUE(walked.at("errors").as_array().empty()) << seen;
    EXPECT_TRUE(walked.at("qrShown").as_bool()) << seen;
    EXPECT_TRUE(walked.at("qrImageSvg").as_bool()) << "the QR code is drawn as a scalable picture: " << seen;
    EXPECT_TRUE(walked.at("tourCard").as_bool()) << "a new parent meets the invite tour on the code: " << seen;
    EXPECT_TRUE(walked.at("linkShared").as_bool()) << seen;
    const std::int64_t after = walked.at("connectedAfterMs").as_int64();
    EXPECT_GE(after, 0) << seen;
    EXPECT_LE(after, 6500) << "within one 5-second polling period (and a frame): " << seen;
    EXPECT_TRUE(walked.at("listed").as_bool()) << seen;
    EXPECT_TRUE(walked.at("colourPicked").as_bool()) << seen;
    EXPECT_TRUE(walked.at("alertSaved").as_bool()) << seen;
    EXPECT_TRUE(walked.at("signedOutAndIn").as_bool()) << seen;
    EXPECT_TRUE(walked.at("colourKept").as_bool()) << seen;
    EXPECT_TRUE(walked.at("alertKept").as_bool()) << seen;
    for (const auto& shot : walked.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_parent_connect_walk_test
}  // namespace plannora::testing
