// Three phones against one plannora-backend in Chromium: a student links one parent from the
// invitation banner (which spans the screen), a second
// parent's code is refused on her invitation screen with the one-parent message, a third one's
// is declined and reaches that parent's phone as a notification that opens the declined screen,
// and the first parent's removal of the student empties Connected students and Today where they
// stand. Run in the light and the dark theme; shots in build/browser/family_links/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "host_test_server.h"

namespace plannora::testing {
namespace browser_family_links_walk_test {
namespace {

TEST(BrowserFamilyLinks, OneParentAtATimeADeclineReachesTheParentAndARemovalEveryList) {
  BackendProcess backend(/*testHooks=*/true);
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "family_links";
  std::filesystem::remove_all(dir);
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    HostProcess studentPhone({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme, {.notificationsAllowed = true})});
    HostProcess patPhone({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme)});
    HostProcess calPhone({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme)});
    CommandResult run = runBrowserScript("family_links_walk.mjs", {studentPhone.url(), patPhone.url(), calPhone.url(),
                                                                   backend.url(), dir.string(), theme, theme});
    EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto walked = boost::json::parse(line).as_object();
    const std::string seen = boost::json::serialize(walked);
    EXPECT_TRUE(walked.at("errors").as_array().empty()) << seen;
    struct Step {
      const char* key;
      const char* what;
    };
    const Step steps[] = {
        {"banner", "the first parent's invitation reaches the student's phone as a banner"},
        {"linked", "the student accepts it from the banner"},
        {"familyConnect", "Family Connect lists the connected parent"},
        {"refused", "the second parent's code is refused on the invitation screen"},
        {"declined", "the student declines the third parent's code"},
        {"notified", "the third parent's phone shows the decline as a notification"},
        {"declinedScreen", "its tap opens the declined screen"},
        {"todayBefore", "Today lists the student before the removal"},
        {"removed", "the removal goes through from the student's settings"},
        {"connectedDropped", "Connected students drops the student at once"},
        {"todayDropped", "Today drops the student without being left"},
    };
    for (const Step& s : steps) EXPECT_TRUE(walked.at(s.key).as_bool()) << s.what << ": " << seen;
    EXPECT_GT(walked.at("bannerWidth").to_number<double>(), 0.85) << "the banner spans the screen: " << seen;
    EXPECT_EQ(walked.at("refusalMessage").as_string(),
              "Only one parent can be connected at a time. To connect someone else, remove Pat first.")
        << seen;
    for (const auto& shot : walked.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_family_links_walk_test
}  // namespace plannora::testing
