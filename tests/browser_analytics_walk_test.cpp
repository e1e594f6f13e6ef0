// Consent and analytics delivery in Chromium, on a phone in a GDPR region: the first start
// declines, the person uses the app and the delivered-events file stays empty; consent given
// later, the next screens' events arrive in batches; with the network off they wait and arrive
// once it is back. The file is then read line by line: what left the device, and when. No
// backend is needed: the screens walked are those of a signed-out phone. The rating prompt is
// looked at in both themes over the demo student's home screen.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <map>

#include "browser_demo_session.h"
#include "host_test_server.h"
#include "lib/services/storage_keys.h"
#include "platform/device/preferences_store.h"

namespace plannora::testing {
namespace browser_analytics_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "analytics"; }

std::vector<boost::json::object> deliveredLines(const std::string& dataDir) {
  std::vector<boost::json::object> lines;
  std::ifstream in(dataDir + "/analytics_events.jsonl");
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.find('@'), std::string::npos) << "an e-mail address left the device: " << line;
    lines.push_back(boost::json::parse(line).as_object());
  }
  return lines;
}

TEST(BrowserAnalytics, NothingLeavesBeforeConsentThenEventsLeaveInBatchesAndWaitForTheNetwork) {
  HostProcess host({.dataFiles = {{"privacy_settings.json", R"({"region": "gdpr"})"}},
                    .prepareDataDir = [](const std::string& dir) { prepareDevice(dir, false); },
                    .testHooks = true,
                    .consentAnswered = false});
  const auto walked = runWalk("analytics_walk.mjs", {host.url(), shotsDir().string(), "light", "walk"});
  ASSERT_FALSE(walked.empty());
  const std::string text = boost::json::serialize(walked);
  EXPECT_TRUE(walked.at("errors").as_array().empty()) << text;
  EXPECT_TRUE(walked.at("privacyScreen").as_bool()) << text;
  EXPECT_TRUE(walked.at("gdprForm").as_bool()) << text;
  EXPECT_FALSE(walked.at("trackingPrompt").as_bool()) << "declined: no tracking prompt. " << text;
  EXPECT_TRUE(walked.at("landed").as_bool()) << text;

  const auto& declined = walked.at("declined").as_object();
  EXPECT_EQ(declined.at("delivered"), 0) << text;
  EXPECT_EQ(declined.at("recorder"), 0) << "the session recorder heard nothing. " << text;

  const auto& consented = walked.at("consented").as_object();
  EXPECT_EQ(consented.at("rightAfter"), 0) << "the events wait for their batch. " << text;
  EXPECT_GT(consented.at("afterThePeriod").to_number<int>(), 0) << text;

  const auto& offline = walked.at("offline").as_object();
  EXPECT_EQ(offline.at("pastThePeriod"), offline.at("before")) << "offline, nothing leaves. " << text;
  EXPECT_GT(offline.at("backOnline").to_number<int>(), offline.at("pastThePeriod").to_number<int>()) << text;

  const auto& panel = walked.at("panel").as_object();
  EXPECT_EQ(panel.at("deliveredShown"), true) << "the panel shows the count it polled; " << text;
  ASSERT_EQ(panel.at("attributionUnchanged"), true) << text;
  EXPECT_EQ(panel.at("attributionChanges"), 0) << "a list that did not change is not drawn again";

  // What left the device: only analytics events after consent, each in both services, in
  // batches (several events delivered at one moment, after they happened).
  std::map<std::int64_t, int> batchSizes;
  int tracked = 0;
  for (const auto& line : deliveredLines(host.dataDir())) {
    if (line.at("sdk") != "amplitude" || !line.contains("delivered_at")) continue;
    ++tracked;
    const std::int64_t at = line.at("delivered_at").to_number<std::int64_t>();
    EXPECT_GE(at, line.at("time").to_number<std::int64_t>());
    ++batchSizes[at];
    const auto& properties = line.at("properties").as_object();
    EXPECT_TRUE(properties.contains("session_id"));
    EXPECT_FALSE(properties.contains("email"));
  }
  EXPECT_GE(tracked, 4) << "the screens left after consent";
  EXPECT_TRUE(std::filesystem::exists(shotsDir() / "privacy_screen_light.png"));
  int largest = 0;
  for (const auto& [at, n] : batchSizes) largest = std::max(largest, n);
  EXPECT_GE(largest, 2) << "events leave together, in batches";
  EXPECT_GE(batchSizes.size(), 2u) << "the consented batch and the one after reconnecting";
}

TEST(BrowserAnalytics, ThePrivacyScreenAndTheConsentFormInTheDarkTheme) {
  HostProcess host({.dataFiles = {{"privacy_settings.json", R"({"region": "gdpr"})"}},
                    .prepareDataDir = [](const std::string& dir) { prepareDevice(dir, true); },
                    .consentAnswered = false});
  const auto looked = runWalk("analytics_walk.mjs", {host.url(), shotsDir().string(), "dark", "look"});
  ASSERT_FALSE(looked.empty());
  EXPECT_TRUE(looked.at("errors").as_array().empty()) << boost::json::serialize(looked);
  EXPECT_TRUE(looked.at("privacyScreen").as_bool());
  EXPECT_TRUE(looked.at("iconsWithoutGlyph").as_array().empty())
      << "the privacy screen's cards show icons the served font draws: " << boost::json::serialize(looked);
  EXPECT_TRUE(std::filesystem::exists(shotsDir() / "privacy_screen_dark.png"));
}

// The demo student has added a task before and was never asked for a rating: the prompt comes up
// as the home screen opens. A low rating leads to the apology; the pictures are named for
// assistive technology; each theme draws the prompt in its own colours.
TEST(BrowserAnalytics, TheRatingPromptInBothThemes) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  std::map<std::string, std::string> dialogColours;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const Session session = signIn(backend);
    ASSERT_FALSE(session.accessToken.empty());
    ASSERT_TRUE(setDarkMode(backend, session, dark));
    HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                        plantSession(dir, session, dark);
                        auto prefs = PreferencesStore::open(std::filesystem::path(dir) / "preferences.sqlite");
                        ASSERT_TRUE(prefs);
                        ASSERT_TRUE((*prefs)->setBool(storage_keys::kHasAddedFirstTask, true));
                      }});
    const auto looked = runWalk("rating_look.mjs", {host.url(), shotsDir().string(), dark ? "dark" : "light"});
    ASSERT_FALSE(looked.empty());
    const std::string text = boost::json::serialize(looked);
    EXPECT_TRUE(looked.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(looked.at("prompt").as_bool()) << text;
    EXPECT_EQ(looked.at("faces"), 5) << "each picture is named. " << text;
    EXPECT_TRUE(looked.at("toast").as_bool()) << "Submit without a picture says so. " << text;
    EXPECT_TRUE(looked.at("stayed").as_bool()) << text;
    EXPECT_TRUE(looked.at("apology").as_bool()) << text;
    EXPECT_NE(looked.at("titleColour"), looked.at("dialogColour")) << "the title is readable. " << text;
    dialogColours[dark ? "dark" : "light"] = std::string(looked.at("dialogColour").as_string());
    for (const auto& shot : looked.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
  }
  EXPECT_NE(dialogColours["light"], dialogColours["dark"]) << "the prompt follows the theme";
}

}  // namespace
}  // namespace browser_analytics_walk_test
}  // namespace plannora::testing
