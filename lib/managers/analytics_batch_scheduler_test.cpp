// The offline queue and its batches, on the manual clock: when a batch leaves, the cap, offline
// periods, a restart, events recorded while a flush waits on the services, failed deliveries.
#include "lib/managers/analytics_batch_scheduler.h"

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "lib/managers/analytics_testing.h"
#include "platform/core/clock.h"
#include "platform/core/delay.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace analytics_batch_scheduler_test {
namespace {

using Events = std::vector<QueuedAnalyticsEvent>;

// With the default time, two events of the same name are equal, which lets a test compare queue
// contents directly.
QueuedAnalyticsEvent event(const std::string& name, std::int64_t time = 1) {
  return {.name = name, .properties = {{"n", name}}, .time = time};
}

// Runs the scheduler over stores that can be reloaded, with a switchable online flag and a fake
// writer. Tests steer the writer through slowness and refused and read its work from batches.
struct SchedulerTest : ::testing::Test {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, 1'700'000'000'000'000);
  ScopedClockForTesting clock{manual};
  testing::PhoneStores stores;
  std::shared_ptr<ValueNotifier<bool>> online = std::make_shared<ValueNotifier<bool>>(true);
  std::vector<Events> batches;
  // When set, each delivery waits this long on the clock before it answers.
  Duration slowness{0};
  // Names the services refuse (a delivery that fails).
  std::set<std::string> refused;
  // Declared last and so destroyed first, while the notifier and the fields its writer uses still
  // exist.
  std::unique_ptr<AnalyticsBatchScheduler> scheduler;

  void SetUp() override { restart(); }

  // The next start of the app: a new scheduler over the stores read again from disk.
  void restart() {
    // The old scheduler goes first, so its timer and listener can't act beside those of the new
    // one.
    scheduler.reset();
    stores.restart();
    scheduler = std::make_unique<AnalyticsBatchScheduler>(std::make_shared<AnalyticsOfflineQueue>(stores.prefs), online);
    scheduler->setBatchWriter([this](Events events) -> Task<Events> {
      // With no slowness the writer answers without waiting on the clock, so running until idle
      // completes a delivery.
      if (slowness.count()) co_await delay(slowness);
      Events failed;
      Events sent;
      for (auto& e : events) (refused.contains(e.name) ? failed : sent).push_back(e);
      // Added on every delivery, even when all events were refused, so batches.size() counts
      // writer calls and not successes.
      batches.push_back(sent);
      co_return failed;
    });
    scheduler->start();
  }
  // Runs whatever can proceed without time passing. With slowness set it returns while the flush
  // still waits on the writer.
  void record(const std::string& name, bool immediately = false) {
    spawn(io.get_executor(), scheduler->record(event(name), immediately), "record");
    manual->runUntilIdle();
  }
  std::vector<std::string> sentNames() const {
    std::vector<std::string> names;
    for (const auto& batch : batches)
      for (const auto& e : batch) names.push_back(e.name);
    return names;
  }
};

TEST_F(SchedulerTest, TheThirtiethEventSendsTheBatch) {
  // Leaves the queue one short of kBatchSize, so no flush may start.
  for (int i = 0; i < 29; ++i) record("e" + std::to_string(i));
  EXPECT_TRUE(batches.empty());
  EXPECT_EQ(scheduler->queue().length(), 29u);
  record("e29");
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].size(), 30u);
  EXPECT_EQ(batches[0].front().name, "e0");
  EXPECT_EQ(scheduler->queue().length(), 0u);
}

TEST_F(SchedulerTest, ImmediateNamesAndRequestsLeaveAtOnce) {
  record("signup_completed");
  EXPECT_EQ(sentNames(), std::vector<std::string>{"signup_completed"});
  // Not an immediate name, so it waits; the next request then sends the whole queue and takes it
  // along, in order.
  record("screen_exit");
  record("acquisition_landing", /*immediately=*/true);
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"signup_completed", "screen_exit", "acquisition_landing"}));
}

TEST_F(SchedulerTest, EveryThirtySecondsTheQueueLeaves) {
  record("a");
  record("b");
  // One second short of kPeriod; the next step lands on it exactly.
  manual->advance(std::chrono::seconds(29));
  EXPECT_TRUE(batches.empty());
  manual->advance(std::chrono::seconds(1));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"a", "b"}));
  // sendQueue() returns before calling the writer when the queue is empty, so the count of batches
  // stays at 1.
  manual->advance(std::chrono::seconds(30));
  EXPECT_EQ(batches.size(), 1u) << "an empty queue sends nothing";
}

TEST_F(SchedulerTest, OfflineEventsWaitAndTheNewestThousandLeaveOnReconnect) {
  online->setValue(false);
  // Goes straight to the queue, past record() and its length check. With "last" that makes 1002
  // events; a cap of 1000 drops e0 and e1, so e2 is the oldest left.
  for (int i = 0; i < 1001; ++i) scheduler->queue().enqueue(event("e" + std::to_string(i), i));
  record("last");  // the 1002nd: the two oldest are gone
  // Ten timer periods pass, and each flush returns at once because the device is offline.
  manual->advance(std::chrono::minutes(5));
  EXPECT_TRUE(batches.empty());
  EXPECT_EQ(scheduler->queue().length(), 1000u);
  // The change itself launches the flush; no timer tick is needed.
  online->setValue(true);
  manual->runUntilIdle();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].size(), 1000u);
  EXPECT_EQ(batches[0].front().name, "e2");
  EXPECT_EQ(batches[0].back().name, "last");
  EXPECT_EQ(scheduler->queue().length(), 0u);
}

TEST_F(SchedulerTest, TheQueueSurvivesARestart) {
  online->setValue(false);
  record("before_restart_1");
  record("before_restart_2");
  // The new scheduler shares only the stores and the online flag with the old one, so both events
  // must have been persisted.
  restart();
  EXPECT_EQ(scheduler->queue().length(), 2u);
  online->setValue(true);
  manual->runUntilIdle();
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"before_restart_1", "before_restart_2"}));
}

TEST_F(SchedulerTest, EventsRecordedWhileAFlushWaitsAreKeptAndSentOnce) {
  // Holds each delivery open for two seconds, long enough to record events in between.
  slowness = std::chrono::seconds(2);
  record("a");
  record("b");
  manual->advance(std::chrono::seconds(30));  // the timer's flush starts and waits on the services
  ASSERT_TRUE(scheduler->flushing());
  // Three events are queued and none asks for a flush, so this one only waits.
  record("c");
  record("d", /*immediately=*/true);  // asks for a flush while one runs
  spawn(io.get_executor(), scheduler->flush(), "second flush");  // a reconnect at the same moment
  // The first pass takes two seconds and the single extra pass for c and d two more, so five cover
  // both. The two requests made meanwhile don't cause a third delivery.
  manual->advance(std::chrono::seconds(5));
  EXPECT_FALSE(scheduler->flushing());
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(scheduler->queue().length(), 0u);
}

TEST_F(SchedulerTest, AFailedDeliveryIsTriedThreeTimesInAll) {
  refused = {"flaky"};
  record("flaky");
  // Flushes both events: "fine" is delivered and "flaky" goes back with one attempt counted. The
  // two timer periods below bring it to two, then three, where it is dropped.
  record("fine", /*immediately=*/true);
  EXPECT_EQ(sentNames(), std::vector<std::string>{"fine"});
  EXPECT_EQ(scheduler->queue().length(), 1u);
  manual->advance(std::chrono::seconds(30));
  EXPECT_EQ(scheduler->queue().length(), 1u);
  manual->advance(std::chrono::seconds(30));
  EXPECT_EQ(scheduler->queue().length(), 0u) << "given up after the third failure";
  // Delivery would now succeed, so its absence from the sent names shows that the event is gone
  // and not just refused again.
  refused.clear();
  manual->advance(std::chrono::seconds(30));
  EXPECT_EQ(sentNames(), std::vector<std::string>{"fine"});
}

TEST_F(SchedulerTest, ADamagedQueueReadsAsEmptyAndIsOverwritten) {
  // Cut-off JSON written directly under the queue's key, after the scheduler was built; reading it
  // must give an empty queue, not an error.
  ASSERT_TRUE(stores.prefs->setString(AnalyticsOfflineQueue::kKey, "[{\"name\": 5"));
  EXPECT_EQ(scheduler->queue().length(), 0u);
  record("after");
  EXPECT_EQ(scheduler->queue().readAll(), Events{event("after")});
}

TEST(QueuedAnalyticsEvent, ReadsWithoutPropertiesAsAnEmptyMap) {
  // Attempts are missing from the text as well and must read as the default.
  const QueuedAnalyticsEvent read = QueuedAnalyticsEvent::fromJson(boost::json::parse(R"({"name":"x","time":5})"));
  EXPECT_EQ(read, (QueuedAnalyticsEvent{.name = "x", .properties = {}, .time = 5}));
  // A round trip through toJson() must lose nothing, since identity() and the stored queue both
  // rely on that form.
  EXPECT_EQ(QueuedAnalyticsEvent::fromJson(read.toJson()), read);
}

}  // namespace
}  // namespace analytics_batch_scheduler_test
}  // namespace plannora
