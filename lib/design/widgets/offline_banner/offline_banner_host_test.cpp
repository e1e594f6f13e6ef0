// The offline banner on the manual clock: shown on going offline, hidden after a minute, back
// on the next check while still offline, kept another minute by a failed Retry, and gone at
// once when the connection returns.
#include "lib/design/widgets/offline_banner/offline_banner_host.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/offline_banner/offline_banner.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/network/network_info.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/device/connectivity_monitor.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace offline_banner_host_test {
namespace {

using namespace ui;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr milliseconds kSwitch{300};  // a little more than the banner's 250 ms transition

struct Fixture {
  ZonePin zone{"UTC"};
  std::shared_ptr<ConnectivityMonitor> monitor = std::make_shared<ConnectivityMonitor>();
  WidgetTester t{{393, 852}, DateTime::utc(2025, 3, 10, 14, 2).microsecondsSinceEpoch()};
  std::shared_ptr<NetworkInfoImpl> info = std::make_shared<NetworkInfoImpl>(t.executor(), monitor);
  std::shared_ptr<ConnectivityStatusNotifier> notifier;

  explicit Fixture(bool startOffline = false, Widget screen = Text{.data = "Home"}) {
    if (startOffline) monitor->setConnections({ConnectivityResult::none});
    notifier = ConnectivityStatusNotifier::create(t.executor(), info);
    t.runAsync();
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light, OfflineBannerHost{.notifier = notifier, .child = screen}));
  }
  ~Fixture() { notifier->dispose(); }
  void setOnline(bool online) {
    monitor->setConnections({online ? ConnectivityResult::wifi : ConnectivityResult::none});
    t.runAsync();
    t.pump();
  }
  bool shown() { return t.any(find::text("You're offline")); }
};

TEST(OfflineBanner, SubtitleSaysWhenTheAppLastSynced) {
  EXPECT_EQ(OfflineBanner::subtitleFor(""), "Showing what we last synced.");
  EXPECT_EQ(OfflineBanner::subtitleFor("2:02 PM"), "Showing what we last synced at 2:02 PM");
}

TEST(OfflineBannerHost, StartingOfflineShowsTheBannerAtOnce) {
  Fixture f(/*startOffline=*/true);
  EXPECT_TRUE(f.shown());
  EXPECT_TRUE(f.t.any(find::text("Home")));
}

TEST(OfflineBannerHost, HidesAfterAMinuteAndComesBackOnTheNextCheckWhileStillOffline) {
  Fixture f;
  EXPECT_FALSE(f.shown());
  f.t.pump(seconds(3 * 60));  // sync at 14:02, offline at 14:05
  f.setOnline(false);
  ASSERT_TRUE(f.shown());
  EXPECT_TRUE(f.t.any(find::text("Showing what we last synced at 2:05 PM")));

  f.t.pump(seconds(59));
  EXPECT_TRUE(f.shown());
  f.t.pump(seconds(1));
  f.t.pump(kSwitch);
  EXPECT_FALSE(f.shown()) << "a minute on show is enough";

  f.t.pump(OfflineBannerHost::kCheckAgainAfter - kSwitch - milliseconds(1));
  EXPECT_FALSE(f.shown());
  f.t.pump(milliseconds(1));
  f.t.runAsync();
  f.t.pump();
  EXPECT_TRUE(f.shown()) << "still offline at the next check: the banner comes back";

  f.t.pump(seconds(60));
  f.t.pump(kSwitch);
  EXPECT_FALSE(f.shown()) << "and goes again after its minute";
}

TEST(OfflineBannerHost, AFailedRetryKeepsTheBannerAnotherFullMinute) {
  Fixture f;
  f.setOnline(false);
  f.t.pump(seconds(30));
  f.t.tap(find::text("Retry"));
  f.t.runAsync();
  f.t.pump();
  EXPECT_TRUE(f.shown());
  f.t.pump(seconds(59));
  EXPECT_TRUE(f.shown()) << "89 s after going offline, 59 s after the retry";
  f.t.pump(seconds(1));
  f.t.pump(kSwitch);
  EXPECT_FALSE(f.shown());
}

TEST(OfflineBannerHost, ReconnectingHidesAtOnceAndStopsTheCycle) {
  Fixture f;
  f.setOnline(false);
  ASSERT_TRUE(f.shown());
  f.setOnline(true);
  f.t.pump(kSwitch);
  EXPECT_FALSE(f.shown());
  f.t.pump(seconds(5 * 60));
  EXPECT_FALSE(f.shown()) << "no timer brings it back while online";

  // Offline again after a hide by the timer, then online before the check: nothing comes back.
  f.setOnline(false);
  f.t.pump(seconds(60));
  f.t.pump(kSwitch);
  ASSERT_FALSE(f.shown());
  f.setOnline(true);
  f.t.pump(seconds(5 * 60));
  EXPECT_FALSE(f.shown());
}

// A screen's own top bar, as the Timer page has it: while the banner shows, the bar sits below
// it and its back button takes the tap where it shows; back online, the bar returns.
TEST(OfflineBannerHost, TheBannerCoversNoBackButtonOfTheScreenBelow) {
  int backs = 0;
  Fixture f(false, Scaffold{.appBar = SimpleAppBarView{.title = "Timer", .onBack = [&backs] { ++backs; }},
                            .body = Text{.data = "Home"}});
  const Rect online = f.t.getRect(find::bySemanticsLabel("Back"));
  f.setOnline(false);
  f.t.pump(kSwitch);
  ASSERT_TRUE(f.shown());
  const Rect banner = f.t.getRect(find::byType<OfflineBanner>());
  const Rect back = f.t.getRect(find::bySemanticsLabel("Back"));
  EXPECT_GE(back.top, banner.bottom()) << "the bar sits below the banner";
  f.t.tapAt(back.center());
  f.t.pump();
  EXPECT_EQ(backs, 1) << "the tap reaches the back button, not the banner";
  EXPECT_TRUE(f.shown());

  f.setOnline(true);
  f.t.pump(kSwitch);
  EXPECT_EQ(f.t.getRect(find::bySemanticsLabel("Back")), online);
}

}  // namespace
}  // namespace offline_banner_host_test
}  // namespace plannora
