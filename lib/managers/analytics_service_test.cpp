// The analytics service between the callers and the queue: what every event carries, what
// remote configuration drops, the screen names for the session recorder, the acquisition
// landing, events before start-up, and a service failing on one event.
#include "lib/managers/analytics_service.h"

#include <fstream>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include "lib/managers/analytics_testing.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace analytics_service_test {
namespace {

struct ServiceTest : ::testing::Test {
  boost::asio::io_context io;
  // The starting instant, in microseconds, is 4 March 2026, 09:15:02 UTC; the day counts expected
  // below depend on it.
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, 1'772'615'702'000'000);
  // Installed before the rig is built, so the pipeline finds the manual clock from its
  // construction on.
  ScopedClockForTesting clock{manual};
  testing::PhoneStores stores;
  // The rig keeps a reference to the stores, so it must be declared after them and is destroyed
  // first.
  std::unique_ptr<testing::AnalyticsRig> rig = std::make_unique<testing::AnalyticsRig>(stores);

  // Outside the GDPR region: collection is allowed without a form.
  void start(const char* remoteConfig = nullptr) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // start-up fetches it. Without an argument, a file from an earlier call stays in place.
    if (remoteConfig) std::ofstream(stores.data.path() / "remote_config.json") << remoteConfig;
    runTask(io, rig->start());
  }
  void log(const std::string& name, boost::json::object parameters = {}) {
    rig->service->logAppEvent(name, parameters);
    // Logging only launches the acceptance of an event. Running the loop until idle completes it
    // before the next event is logged, which keeps the order the tests compare.
    manual->runUntilIdle();
  }
  void flushNow() {
    // The service offers no flush without an event, so this one carries the queue out with it. It
    // is queued last and therefore ends the delivered lists; when analytics is switched off it is
    // dropped like the others.
    rig->service->logAppEventNow("signup_form_submit", {});
    manual->runUntilIdle();
  }
  // The properties the product-analytics service got for the event `name` (the last one).
  boost::json::object sent(const std::string& name) {
    boost::json::object found;
    for (const auto& call : rig->amplitude->calls()) {
      // The trailing space keeps a name from matching a longer one that begins with it.
      const std::string prefix = "track " + name + " ";
      if (!call.starts_with(prefix)) continue;
      const std::string rest = call.substr(prefix.size());
      // The properties lie between the prefix and the last " @"; searching from the end tolerates
      // the same characters inside a property. If no call matches, the result stays an empty
      // object.
      found = boost::json::parse(rest.substr(0, rest.rfind(" @"))).as_object();
    }
    return found;
  }
};

TEST_F(ServiceTest, AnEventCarriesTheGlobalPropertiesAndItsOwnWin) {
  rig->storedUser.createdAt = "2026-02-01T09:00:00";
  start();
  (void)stores.preferences->getOrCreateFirstLaunchDate();  // the install, today
  // Moves today to 7 March: 3 days after the install on 4 March, and 34 days after the sign-up on
  // 1 February (27 to the end of February, then 7).
  manual->advance(std::chrono::hours(24 * 3));
  // The rig's global platform is "ios", so "android" can only come from the event itself. The null
  // parameter must be absent, not delivered as null.
  log("settings_edited", {{"field", "theme"}, {"platform", "android"}, {"gone", nullptr}});
  flushNow();
  const boost::json::object p = sent("settings_edited");
  EXPECT_EQ(p.at("platform"), "android") << "the event's own property wins";
  EXPECT_FALSE(p.contains("gone"));
  EXPECT_EQ(p.at("field"), "theme");
  EXPECT_EQ(p.at("description").as_string(), AnalyticsEvents::descriptionOf("settings_edited"))
      << "a name alone gets its description";
  EXPECT_TRUE(p.contains("timestamp"));
  EXPECT_EQ(p.at("timezone"), "Europe/Berlin");
  EXPECT_EQ(p.at("connectivity"), "online");
  EXPECT_EQ(p.at("theme"), "light");
  EXPECT_EQ(p.at("days_since_install"), 3);
  EXPECT_EQ(p.at("days_since_signup"), 34);
  const std::string session(p.at("session_id").as_string());
  EXPECT_EQ(session.size(), 8u);
  EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(ServiceTest, AGuestHasNoDaysSinceSignup) {
  start();
  log("role_selected", {{"role", "student"}});
  flushNow();
  // The stored user has no creation date here, so the property is left out rather than sent as 0.
  EXPECT_FALSE(sent("role_selected").contains("days_since_signup"));
}

TEST_F(ServiceTest, RemoteConfigurationDropsNamesOrEverythingButScreensStillReachTheRecorder) {
  struct Case {
    const char* note;
    const char* remote;
    std::vector<std::string> delivered;
  };
  const Case cases[] = {
      {"the names listed, each element as text", R"({"disabled_analytics_event_names": "[\"error_log\", 5]"})",
       {"week_built", "signup_form_submit"}},
      {"a list that is not an array disables nothing", R"({"disabled_analytics_event_names": "{\"a\": 1}"})",
       {"error_log", "5", "week_built", "signup_form_submit"}},
      {"text that is no JSON disables nothing", R"({"disabled_analytics_event_names": "error_log"})",
       {"error_log", "5", "week_built", "signup_form_submit"}},
      {"the kill switch drops all", R"({"analytics_sdk_enabled": false})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new rig per case starts with empty recordings, while start() overwrites the configuration
    // file in the shared stores.
    rig = std::make_unique<testing::AnalyticsRig>(stores);
    start(c.remote);
    log("error_log");
    log("5");
    log("week_built", {{"classes", 3}});
    log("/home-screen/settings-screen");
    flushNow();
    std::vector<std::string> expected = c.delivered;
    // The screen is logged after the other names but before the flushing event, so it belongs just
    // before the last element. With the kill switch on there is nothing to insert into.
    if (!expected.empty()) expected.insert(expected.end() - 1, "/home-screen/settings-screen");
    EXPECT_EQ(rig->amplitude->trackedTypes(), expected);
    // Four names were logged one after another, so the screen is the call at index 3, even where
    // the configuration drops the names before it. The recorder gets the screen name with its
    // slashes removed.
    EXPECT_EQ(rig->recorder->calls().at(3), "screen home-screensettings-screen");
    EXPECT_EQ(rig->recorder->calls().at(0), "event error_log");
  }
}

TEST_F(ServiceTest, TheLandingIsReportedOncePerAttributionAndEveryEventCarriesIt) {
  start();
  // The address names no source parameter, so the source "tg" comes from its path.
  rig->tracker->captureFromUri("https://plannora.app/tg?utm_medium=print&utm_campaign=spring");
  manual->runUntilIdle();
  EXPECT_EQ(rig->amplitude->trackedTypes(), std::vector<std::string>{"acquisition_landing"}) << "sent at once";
  const boost::json::object landing = sent("acquisition_landing");
  EXPECT_EQ(landing.at("source"), "tg");
  EXPECT_EQ(landing.at("medium"), "print");
  EXPECT_EQ(landing.at("landing_path"), "/tg");
  rig->tracker->captureFromUri("https://plannora.app/?source=tg");  // the same source: nothing new
  log("week_built");
  flushNow();
  EXPECT_EQ(sent("week_built").at("acquisition_source"), "tg");
  EXPECT_EQ(sent("week_built").at("acquisition_campaign"), "spring");
  // A different source counts as a new attribution and brings the second landing.
  rig->tracker->captureFromUri("https://plannora.app/?ref=friend");
  manual->runUntilIdle();
  int landings = 0;
  for (const auto& type : rig->amplitude->trackedTypes()) landings += type == "acquisition_landing";
  EXPECT_EQ(landings, 2);
  EXPECT_TRUE(stores.preferences->getAcquisitionLandingReported());
}

TEST_F(ServiceTest, EventsBeforeStartUpWaitForTheFirstFlushAfterIt) {
  // Accepted before init(): the remote configuration already holds its defaults, under which
  // analytics is on. The event then stays queued however long the clock runs.
  log("method_screen_viewed");
  manual->advance(std::chrono::minutes(2));
  EXPECT_EQ(rig->queued(), 1u);
  EXPECT_TRUE(rig->delivered().empty());
  start();
  manual->advance(std::chrono::seconds(30));
  EXPECT_EQ(rig->delivered(), std::vector<std::string>{"method_screen_viewed"});
}

TEST_F(ServiceTest, AnEventAServiceRefusesIsKeptForTheNextBatch) {
  start();
  log("capture_started", {{"capture_type", "camera"}});
  // Set after the event is queued and before the flush, so the refusal hits capture_started, the
  // head of the queue, and the flushing event behind it still gets through.
  rig->amplitude->failNextTrack();
  flushNow();
  EXPECT_EQ(rig->amplitude->trackedTypes(), std::vector<std::string>{"signup_form_submit"});
  EXPECT_EQ(rig->queued(), 1u);
  manual->advance(std::chrono::seconds(30));
  // The refused event arrives after one that was logged later: a retry does not preserve the
  // logging order.
  EXPECT_EQ(rig->amplitude->trackedTypes(), (std::vector<std::string>{"signup_form_submit", "capture_started"}));
  EXPECT_EQ(rig->queued(), 0u);
}

TEST_F(ServiceTest, TheUserIsIdentifiedWithoutAnEmailAndResetClearsIt) {
  rig->storedUser.id = "u1";
  rig->storedUser.email = "ada@example.com";
  rig->storedUser.firstName = "Ada";
  start();
  // The identity comes from the rig's stored user, not from this argument, so the id set above is
  // what the services receive.
  runTask(io, rig->service->setUser("u1"));
  for (const auto& call : rig->firebase->calls()) EXPECT_EQ(call.find("example.com"), std::string::npos) << call;
  for (const auto& call : rig->amplitude->calls()) EXPECT_EQ(call.find("example.com"), std::string::npos) << call;
  EXPECT_EQ(rig->firebase->calls().at(1), "user u1");
  // Only the presence of the call is checked, not its position among the recorder's calls.
  EXPECT_NE(std::ranges::find(rig->recorder->calls(), "user u1"), rig->recorder->calls().end());
  runTask(io, rig->service->reset());
  EXPECT_EQ(rig->firebase->calls().back(), "reset");
  EXPECT_EQ(rig->amplitude->calls().back(), "reset");
}

}  // namespace
}  // namespace analytics_service_test
}  // namespace plannora
