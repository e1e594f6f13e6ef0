// Where a user came from: the tags read from a link, the landing path's own source, the first
// landing of a source kept, and what is stored for the next start.
#include "lib/managers/acquisition_tracker.h"

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "lib/managers/analytics_testing.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace acquisition_tracker_test {
namespace {

// Members are declared in the order they depend on each other: the clock needs io, and the tracker
// needs the stores. The tracker gets no initial link function, so its captureInitialLink() would
// do nothing.
struct TrackerTest : ::testing::Test {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, 1'772'615'702'000'000);
  ScopedClockForTesting clock{manual};
  testing::PhoneStores stores;
  std::shared_ptr<AcquisitionTrackerImpl> tracker = std::make_shared<AcquisitionTrackerImpl>(stores.preferences, nullptr);
};

TEST_F(TrackerTest, ReadsTheTagsOfALink) {
  struct Case {
    const char* link;
    const char* source;
    const char* medium;
    const char* campaign;
    const char* path;
  };
  // Besides plain tags, the rows cover a path cleaned of case, slashes and extension, "source"
  // beating "utm_source" with its spaces trimmed, and a fragment's campaign overriding the
  // query's. The landing path is expected as it came, "/TG.html/", not in its cleaned form.
  const Case cases[] = {
      {"https://plannora.app/tg", "tg", "", "", "/tg"},
      {"https://plannora.app/TG.html/", "tg", "", "", "/TG.html/"},
      {"https://plannora.app/#/start?utm_source=qr&utm_medium=print", "qr", "print", "", "/"},
      {"https://plannora.app/x?utm_source=ig&source=%20tiktok%20&campaign=may", "tiktok", "", "may", "/x"},
      {"https://plannora.app/x?ref=friend&utm_campaign=c#/s?utm_campaign=fragment-wins", "friend", "", "fragment-wins", "/x"},
      {"plnr://open?type=parents", "", "", "", ""},  // no source: nothing is recorded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // A new tracker per row, without init(), ignores what earlier rows stored. With a shared one
    // the second "tg" row would be dropped as a known source and the path would still be "/tg".
    AcquisitionTrackerImpl fresh(stores.preferences, nullptr);
    fresh.captureFromUri(c.link);
    // An empty expected source means that no attribution may be recorded at all.
    if (!*c.source) {
      EXPECT_FALSE(fresh.attribution().has_value());
      continue;
    }
    // Stops the test here when nothing was recorded, since the lines below dereference the
    // optional.
    ASSERT_TRUE(fresh.attribution().has_value());
    EXPECT_EQ(fresh.attribution()->source, c.source);
    EXPECT_EQ(fresh.attribution()->medium, c.medium);
    EXPECT_EQ(fresh.attribution()->campaign, c.campaign);
    EXPECT_EQ(fresh.attribution()->landing_path, c.path);
  }
}

TEST_F(TrackerTest, TheFirstLandingOfASourceStaysAndAnotherSourceReplacesIt) {
  // Declared before the subscription, so it outlives the listener that writes to it.
  std::vector<std::string> published;
  auto subscription = tracker->onAttributionResolved().listen(
      [&](const AcquisitionAttribution& a) { published.push_back(a.source); });
  tracker->captureFromUri("https://plannora.app/tg");
  const std::string firstSeen = tracker->attribution()->first_seen_at;
  tracker->markLandingReported();
  // Moves the clock so that a rewritten first_seen_at would differ; without this the comparison
  // below could pass by accident.
  manual->advance(std::chrono::hours(1));
  // Same source through a tag instead of the path, so neither the medium "late" nor a second
  // publication may appear.
  tracker->captureFromUri("https://plannora.app/?source=tg&medium=late");
  EXPECT_EQ(tracker->attribution()->first_seen_at, firstSeen);
  EXPECT_EQ(tracker->attribution()->medium, "");
  EXPECT_TRUE(tracker->landingReported());
  tracker->captureFromUri("https://plannora.app/?utm_source=qr");
  EXPECT_EQ(tracker->attribution()->source, "qr");
  EXPECT_FALSE(tracker->landingReported()) << "a new source is reported again";
  EXPECT_EQ(published, (std::vector<std::string>{"tg", "qr"}));
  // Medium and campaign are empty for this link, so their keys must be missing rather than present
  // with empty text.
  EXPECT_EQ(tracker->eventProperties(), (boost::json::object{{"acquisition_source", "qr"},
                                                             {"acquisition_landing_path", "/"},
                                                             {"acquisition_first_seen_at", tracker->attribution()->first_seen_at}}));
}

TEST_F(TrackerTest, TheNextStartReadsWhatWasStored) {
  tracker->captureFromUri("https://plannora.app/tg?utm_medium=print");
  tracker->markLandingReported();
  stores.restart();
  // Starts with no attribution; what the checks below find can only come from init() reading the
  // stores.
  AcquisitionTrackerImpl next(stores.preferences, nullptr);
  runTask(io, next.init());
  ASSERT_TRUE(next.attribution().has_value());
  EXPECT_EQ(next.attribution()->medium, "print");
  EXPECT_TRUE(next.landingReported());

  // Parsing this throws inside init(), which has to finish normally and leave the attribution
  // empty.
  stores.preferences->saveAcquisitionAttribution("{not json");
  AcquisitionTrackerImpl damaged(stores.preferences, nullptr);
  runTask(io, damaged.init());
  EXPECT_FALSE(damaged.attribution().has_value());
}

TEST_F(TrackerTest, AnInitialLinkThatFailsIsLoggedAndIgnored) {
  AcquisitionTrackerImpl failing(stores.preferences, []() -> Task<std::optional<std::string>> {
    // The co_return after the throw is never reached, but it makes the lambda a coroutine, so the
    // exception is raised inside the task and not by a plain function call.
    throw std::runtime_error("no link service");
    co_return std::nullopt;
  });
  EXPECT_NO_THROW(runTask(io, failing.captureInitialLink()));
  AcquisitionTrackerImpl linked(stores.preferences, []() -> Task<std::optional<std::string>> {
    co_return std::string("https://plannora.app/tg");
  });
  // The counterpart: a link that arrives goes through captureFromUri() like any other.
  runTask(io, linked.captureInitialLink());
  EXPECT_EQ(linked.attribution()->source, "tg");
}

}  // namespace
}  // namespace acquisition_tracker_test
}  // namespace plannora
