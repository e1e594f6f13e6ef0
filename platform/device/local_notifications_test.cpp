/*
 * Drives HeadlessLocalNotifications on a hand-advanced clock and a temporary file, so a schedule
 * of a minute needs no waiting. Times are given as seconds from a fixed start through at(), and
 * advance() moves the clock so that due timers run. A restart or a second process is played by
 * building another object on the same file.
 */
#include "platform/device/local_notifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"
#include "platform/core/test_loop.h"
#include "platform/core/timer.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace local_notifications_test {
namespace {

using std::chrono::seconds;

// Members are built in the order written and destroyed in reverse: the path needs temp, the clock
// needs io, and the clock is installed last. Objects local to a test body are gone before any of
// them.
class LocalNotificationsTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStartMs = 1'700'000'000'000;
  std::int64_t at(int secondsFromStart) const { return kStartMs + secondsFromStart * 1000; }

  TempDataDir temp;
  std::filesystem::path file = temp.path() / "local_notifications.json";
  boost::asio::io_context io;
  // The clock counts microseconds, hence the factor of 1000, while at() stays in milliseconds:
  // at(60) is 1'700'000'060'000.
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, kStartMs * 1000);
  ScopedClockForTesting installed{manual};
};

TEST_F(LocalNotificationsTest, ScheduledNotificationFiresOnTheClockAndLeavesThePendingList) {
  HeadlessLocalNotifications notes(file);
  std::vector<std::int64_t> seen;
  notes.setDeliveryListener([&](const LocalNotification& n) { seen.push_back(n.id); });
  ASSERT_TRUE(notes.schedule({.id = 7, .title = "Done", .body = "Break", .fireAtMs = at(60)}));
  EXPECT_EQ(notes.pending().size(), 1u);

  manual->advance(seconds(59));
  EXPECT_TRUE(seen.empty());
  manual->advance(seconds(1));
  EXPECT_EQ(seen, std::vector<std::int64_t>{7});
  EXPECT_TRUE(notes.pending().empty());
  ASSERT_EQ(notes.delivered().size(), 1u);
  EXPECT_EQ(notes.delivered()[0].title, "Done");
}

TEST_F(LocalNotificationsTest, SameIdReplacesAndCancelRemoves) {
  HeadlessLocalNotifications notes(file);
  int fired = 0;
  notes.setDeliveryListener([&](const LocalNotification&) { ++fired; });
  ASSERT_TRUE(notes.schedule({.id = 1, .title = "first", .fireAtMs = at(10)}));
  ASSERT_TRUE(notes.schedule({.id = 1, .title = "second", .fireAtMs = at(20)}));
  // At 15 s the first time, 10 s, has passed and the second, 20 s, has not; a timer left over from
  // the first schedule would show here.
  manual->advance(seconds(15));
  EXPECT_EQ(fired, 0) << "the first schedule was replaced";
  manual->advance(seconds(5));
  ASSERT_EQ(fired, 1);
  EXPECT_EQ(notes.delivered().back().title, "second");

  ASSERT_TRUE(notes.schedule({.id = 2, .fireAtMs = at(40)}));
  ASSERT_TRUE(notes.cancel(2));
  // The clock goes from 20 s to 80 s, past the cancelled entry's 40 s.
  manual->advance(seconds(60));
  EXPECT_EQ(fired, 1);
  ASSERT_TRUE(notes.cancel(99)) << "an unknown id is not an error";
}

TEST_F(LocalNotificationsTest, ADueNotificationIsDeliveredBeforeItsReplacement) {
  HeadlessLocalNotifications notes(file);
  // The next interval is scheduled at the very moment the last one ends, before the
  // notification's own timer has run.
  Timer nextInterval = Timer::once(seconds(10), [&] {
    ASSERT_TRUE(notes.schedule({.id = 1, .title = "break over", .fireAtMs = at(70)}));
  });
  ASSERT_TRUE(notes.schedule({.id = 1, .title = "focus done", .fireAtMs = at(10)}));
  // Both timers fall due at 10 s. schedule() finds id 1 pending with a time equal to now, delivers
  // it through fire() and only then stores the new entry for 70 s.
  manual->advance(seconds(10));
  ASSERT_EQ(notes.delivered().size(), 1u);
  EXPECT_EQ(notes.delivered()[0].title, "focus done");
  ASSERT_EQ(notes.pending().size(), 1u);
  EXPECT_EQ(notes.pending()[0].title, "break over");
}

TEST_F(LocalNotificationsTest, TimeInThePastIsRefused) {
  HeadlessLocalNotifications notes(file);
  // A time equal to now already counts as passed.
  EXPECT_FALSE(notes.schedule({.id = 3, .fireAtMs = at(0)}));
  EXPECT_FALSE(notes.schedule({.id = 3, .fireAtMs = at(-5)}));
  EXPECT_TRUE(notes.pending().empty());
}

TEST_F(LocalNotificationsTest, PendingListSurvivesARestartAndAnOverdueEntryFiresOnLoad) {
  {
    HeadlessLocalNotifications notes(file);
    ASSERT_TRUE(notes.schedule({.id = 5, .title = "later", .payload = R"({"a":1})", .fireAtMs = at(30)}));
    ASSERT_TRUE(notes.schedule({.id = 6, .title = "soon", .fireAtMs = at(10)}));
  }
  manual->advance(seconds(20));  // the app is closed meanwhile: nothing is armed
  HeadlessLocalNotifications restarted(file);
  // The overdue entry is still pending here: loading arms it with a delay of 0, and it fires once
  // the clock runs.
  ASSERT_EQ(restarted.pending().size(), 2u);
  // The list is sorted by time, so index 1 is id 5 at 30 s, although its id is the lower one.
  EXPECT_EQ(restarted.pending()[1].payload, R"({"a":1})");
  manual->runUntilIdle();
  ASSERT_EQ(restarted.delivered().size(), 1u);
  EXPECT_EQ(restarted.delivered()[0].title, "soon");
  manual->advance(seconds(10));
  EXPECT_EQ(restarted.delivered().size(), 2u);
}

TEST_F(LocalNotificationsTest, AReloadTakesInWhatAnotherProcessScheduledOrCancelled) {
  HeadlessLocalNotifications app(file);
  ASSERT_TRUE(app.schedule({.id = 1, .title = "kept by the app", .fireAtMs = at(50)}));
  {
    // A background run of the app works on the same file with a list of its own.
    HeadlessLocalNotifications background(file);
    ASSERT_TRUE(background.schedule({.id = 2, .title = "from the widget", .fireAtMs = at(10)}));
    // This object loaded id 1 when it was built, so there is an entry to remove, and the save
    // leaves id 2 alone in the file.
    ASSERT_TRUE(background.cancel(1));
  }
  // Until this call app still holds id 1 and its timer in memory; reload() drops both.
  app.reload();
  ASSERT_EQ(app.pending().size(), 1u);
  EXPECT_EQ(app.pending()[0].title, "from the widget");
  manual->advance(seconds(10));
  ASSERT_EQ(app.delivered().size(), 1u);
  EXPECT_EQ(app.delivered()[0].title, "from the widget");
  manual->advance(seconds(40));
  EXPECT_EQ(app.delivered().size(), 1u) << "the cancelled one never fires";
}

TEST_F(LocalNotificationsTest, UnreadableFileStartsEmpty) {
  { std::ofstream(file) << "{not json"; }
  HeadlessLocalNotifications notes(file);
  EXPECT_TRUE(notes.pending().empty());
}

TEST_F(LocalNotificationsTest, TapHandsThePayloadBackOnce) {
  HeadlessLocalNotifications notes(file);
  std::vector<std::string> payloads;
  std::vector<std::int64_t> removed;
  notes.setTapHandler([&](const std::string& p) { payloads.push_back(p); });
  notes.setRemovalListener([&](std::int64_t id) { removed.push_back(id); });
  ASSERT_TRUE(notes.show({.id = 42, .title = "Push", .payload = R"({"id":"42"})"}));
  ASSERT_TRUE(notes.show({.id = 43, .title = "No payload"}));
  EXPECT_TRUE(notes.tap(42));
  EXPECT_FALSE(notes.tap(42));
  // An empty payload still counts as a tap and removes the notification, but the tap handler is
  // not called.
  EXPECT_TRUE(notes.tap(43));
  EXPECT_EQ(payloads, std::vector<std::string>{R"({"id":"42"})"});
  EXPECT_EQ(removed, (std::vector<std::int64_t>{42, 43}));
}

TEST_F(LocalNotificationsTest, CancelAllClearsPendingAndShown) {
  HeadlessLocalNotifications notes(file);
  ASSERT_TRUE(notes.show({.id = 1}));
  ASSERT_TRUE(notes.schedule({.id = 2, .fireAtMs = at(5)}));
  ASSERT_TRUE(notes.cancelAll());
  manual->advance(seconds(10));
  EXPECT_TRUE(notes.pending().empty());
  EXPECT_TRUE(notes.delivered().empty());
  // A new object on the same file shows that the emptied list was saved, not just cleared in
  // memory.
  HeadlessLocalNotifications restarted(file);
  EXPECT_TRUE(restarted.pending().empty());
}

}  // namespace
}  // namespace local_notifications_test
}  // namespace plannora
