// Remote configuration: the thirteen defaults handed over, the fetch limits, values read back,
// and remote values that cannot be read giving the defaults' readings.
#include "lib/managers/app_remote_config.h"

#include <fstream>

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace app_remote_config_test {
namespace {

// The members are built from top to bottom and destroyed in reverse, so the loop exists before the
// clock that runs on it, and the manual clock is in place before the source and the config are
// made. The tests keep the same source object that the config uses, which lets them look at what
// the config handed over.
struct RemoteConfigTest : ::testing::Test {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, 1'772'615'702'000'000);
  ScopedClockForTesting clock{manual};
  TempDataDir dir;
  std::shared_ptr<FileRemoteConfigSource> source = std::make_shared<FileRemoteConfigSource>(dir.path());
  AppRemoteConfigImpl config{source};

  void serve(const char* json) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the fetch below reads it. Opening it also empties it, so a second serve() replaces
    // the earlier values entirely.
    std::ofstream(dir.path() / "remote_config.json") << json;
    runTask(io, config.initializeAndFetch());
  }
};

TEST_F(RemoteConfigTest, HandsOverAllThirteenDefaultsInOrderWithTheFetchLimits) {
  // An empty object parses but carries no value, so each reading below comes from the defaults.
  serve("{}");
  std::vector<std::string> keys;
  for (const auto& member : source->defaults()) keys.emplace_back(member.key());
  // Comparing whole vectors checks the order and the count as well as the names; a new default has
  // to be added here at its place.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "subject_colors", "onboarding_slides", "parent_portal_about_content", "block_parent_portal",
                      "APPLICATION_FORCE_UPDATE_VERSION_IOS", "APPLICATION_FORCE_UPDATE_VERSION_ANDROID",
                      "APPLICATION_SOFT_UPDATE_VERSION_IOS", "APPLICATION_SOFT_UPDATE_VERSION_ANDROID",
                      "rating_min_launch_count", "rating_days_between_requests", "analytics_sdk_enabled",
                      "disabled_analytics_event_names", "en"}));
  EXPECT_EQ(source->fetchTimeout(), std::chrono::seconds(20));
  EXPECT_EQ(source->minimumFetchInterval(), std::chrono::seconds(1));
  EXPECT_TRUE(config.analyticsSdkEnabled());
  EXPECT_TRUE(config.disabledAnalyticsEventNames().empty());
  EXPECT_EQ(config.ratingDaysBetweenRequests(), 30);
  EXPECT_EQ(config.forceUpdateVersionCode(), 0);
  EXPECT_FALSE(config.blockParentPortal());
  EXPECT_EQ(config.onboardingSlides().slides.size(), 3u);
  // Read from the source rather than through the config, so this checks the raw JSON text of the
  // default, where even a space after a colon would fail the search.
  const std::string colors = source->getString("subject_colors");
  EXPECT_NE(colors.find(R"({"colorName":"Rossa Corso","hexCode":"#D40E0B"})"), std::string::npos);
  EXPECT_NE(colors.find(R"({"colorName":"Lilac","hexCode":"#BE4CE3"})"), std::string::npos);
}

TEST_F(RemoteConfigTest, ReadsServedValuesAndGivesTheDefaultsForBadOnes) {
  struct Case {
    const char* note;
    const char* served;
    std::int64_t ratingDays;
    bool analytics;
    std::set<std::string> disabled;
    std::size_t slides;
  };
  // The event names arrive as a string that itself holds JSON: "[\"error_log\", 5]" is parsed a
  // second time, and its number 5 is expected as the text "5".
  const Case cases[] = {
      {"served values", R"({"rating_days_between_requests": 7, "analytics_sdk_enabled": false,
        "disabled_analytics_event_names": "[\"error_log\", 5]"})", 7, false, {"error_log", "5"}, 3},
      {"numbers as text", R"({"rating_days_between_requests": "14", "analytics_sdk_enabled": "false"})", 14, false, {}, 3},
      {"values that do not read as their kind", R"({"rating_days_between_requests": "soon",
        "analytics_sdk_enabled": "maybe", "disabled_analytics_event_names": "{\"a\": 1}",
        "onboarding_slides": "{\"pages\": []}"})", 30, true, {}, 3},
      {"a file that is no JSON", "{not json", 30, true, {}, 3},
  };
  // All cases share one config, so the order matters: 7 and then 14 days have been served before
  // the unreadable values, and reading 30 again shows that an earlier value does not linger.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    serve(c.served);
    EXPECT_EQ(config.ratingDaysBetweenRequests(), c.ratingDays);
    EXPECT_EQ(config.analyticsSdkEnabled(), c.analytics);
    EXPECT_EQ(config.disabledAnalyticsEventNames(), c.disabled);
    EXPECT_EQ(config.onboardingSlides().slides.size(), c.slides);
  }
}

TEST_F(RemoteConfigTest, AFetchThatHangsIsLeftAfterTwentyFiveSeconds) {
  source->hangFetches();
  bool done = false;
  // `done` turns true only when the task ends without an exception, so a fetch given up by
  // throwing would fail the test.
  spawn(io.get_executor(), config.initializeAndFetch(), [&](std::exception_ptr e) { done = !e; });
  // Time moves only by these calls: still waiting at 24 seconds, finished at 25, which is five
  // more than the fetch timeout given to the source.
  manual->advance(std::chrono::seconds(24));
  EXPECT_FALSE(done);
  manual->advance(std::chrono::seconds(1));
  EXPECT_TRUE(done);
  EXPECT_EQ(config.ratingDaysBetweenRequests(), 30) << "the defaults stand";
}

}  // namespace
}  // namespace app_remote_config_test
}  // namespace plannora
