/*
 * Exercises the connectivity flag from the platform monitor through NetworkInfoImpl to the
 * notifier, on a manual clock and a hand-driven loop. The fixture sets the monitor's connections
 * and then drains the loop, since a change reaches the notifier only when the loop runs. Time
 * moves only when a test advances it, which makes the labels exact.
 */
#include "lib/network/connectivity_status_notifier.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/core/test_loop.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace connectivity_status_notifier_test {
namespace {

// Members are built in order and depend on the ones above: the zone and the clock must be in place
// before the notifier exists.
struct Fixture {
  ZonePin zone{"UTC"};
  boost::asio::io_context io;
  // 16:08 in the pinned UTC zone is what the label shows as "4:08 PM".
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, DateTime::utc(2025, 3, 10, 16, 8).microsecondsSinceEpoch());
  ScopedClockForTesting scoped{clock};
  std::shared_ptr<ConnectivityMonitor> monitor = std::make_shared<ConnectivityMonitor>();
  std::shared_ptr<NetworkInfoImpl> info = std::make_shared<NetworkInfoImpl>(io.get_executor(), monitor);
  std::shared_ptr<ConnectivityStatusNotifier> notifier = ConnectivityStatusNotifier::create(io.get_executor(), info);
  int notifications = 0;

  Fixture() {
    // Added before the loop first runs, so a notification caused by the start-up check would be
    // counted too.
    notifier->addListener([this] { ++notifications; });
    clock->runUntilIdle();
  }
  ~Fixture() { notifier->dispose(); }
  void set(std::vector<ConnectivityResult> connections) {
    monitor->setConnections(std::move(connections));
    clock->runUntilIdle();
  }
};

TEST(NetworkInfo, OnlineUnlessTheListHoldsNone) {
  Fixture f;
  EXPECT_TRUE(runTask(f.io, f.info->isConnected()));
  f.monitor->setConnections({ConnectivityResult::wifi, ConnectivityResult::vpn});
  EXPECT_TRUE(runTask(f.io, f.info->isConnected()));
  f.monitor->setConnections({ConnectivityResult::none});
  EXPECT_FALSE(runTask(f.io, f.info->isConnected()));
}

TEST(ConnectivityStatusNotifier, NotifiesOnlyWhenOnlineChanges) {
  Fixture f;
  EXPECT_TRUE(f.notifier->value());
  f.set({ConnectivityResult::mobile});  // Wi-Fi to cellular: still online
  EXPECT_EQ(f.notifications, 0);
  f.set({ConnectivityResult::none});
  EXPECT_EQ(f.notifications, 1);
  EXPECT_TRUE(f.notifier->isOffline());
  f.set({ConnectivityResult::wifi});
  EXPECT_EQ(f.notifications, 2);
  EXPECT_FALSE(f.notifier->isOffline());
}

TEST(ConnectivityStatusNotifier, TheFirstOfflineMomentSetsLastSyncedUntilMarkSynced) {
  Fixture f;
  EXPECT_EQ(f.notifier->lastSyncedLabel(), "");
  f.set({ConnectivityResult::none});
  EXPECT_EQ(f.notifier->lastSyncedLabel(), "4:08 PM");
  f.set({ConnectivityResult::wifi});
  // The clock now stands at 16:38, yet the second offline moment leaves 4:08; markSynced() below
  // then gives 4:38.
  f.clock->advance(std::chrono::minutes(30));
  f.set({ConnectivityResult::none});
  EXPECT_EQ(f.notifier->lastSyncedLabel(), "4:08 PM");  // not moved

  f.set({ConnectivityResult::wifi});
  const int before = f.notifications;
  f.notifier->markSynced();
  EXPECT_EQ(f.notifications, before);  // no notification
  EXPECT_EQ(f.notifier->lastSyncedLabel(), "4:38 PM");
}

TEST(ConnectivityStatusNotifier, RetryChecksAgainAndApplies) {
  Fixture f;
  // The monitor is set directly rather than through set(), so the loop has not run when retry()
  // starts its own check.
  f.monitor->setConnections({ConnectivityResult::none});  // not yet delivered to the notifier
  EXPECT_FALSE(runTask(f.io, f.notifier->retry()));
  EXPECT_TRUE(f.notifier->isOffline());
}

}  // namespace
}  // namespace connectivity_status_notifier_test
}  // namespace plannora
