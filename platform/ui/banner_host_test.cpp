// Banner hosts: a banner shown from any page sits at the top of the screen above every route
// (dialogs included), takes taps only where it is drawn, and goes on hide() or after its time.
#include "platform/ui/banner_host.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace banner_host_test {
namespace {

using std::chrono::seconds;

// A banner host around a navigator with one page, plus two counters that tell whether a tap
// reached the banner or the page. The tap handlers hold `this`, so a Host must stay where it was
// built.
struct Host {
  WidgetTester tester;
  GlobalKey<NavigatorState> navigator;
  GlobalKey<> page;
  int pageTaps = 0;
  int retries = 0;
  Host() {
    // Set before the first build, so the page and the safe area are laid out with the insets from
    // the start. The top inset of 47 is what the banner positions below are measured from.
    tester.setMediaQuery({.size = {393, 852}, .padding = {0, 47, 0, 34}});
    // The page is one big tap target, so a tap that falls through the banner would count here.
    tester.pumpWidget(BannerHost{
        .child = Navigator{.key = navigator,
                           .pages = {Page{.key = "home",
                                          .child = GestureDetector{.key = page,
                                                                   .behavior = HitTestBehavior::opaque,
                                                                   .onTap = [this] { ++pageTaps; },
                                                                   .child = Center{.child = Text{.data = "home"}}}}}}});
  }
  // Looked up from the page's context, as code in a page would do it. The page must be mounted, or
  // there is no context to look from.
  BannerController& banners() { return BannerHost::of(*page.currentContext()); }
  Widget offlineBanner() {
    // 58 high below the inset of 47, so the banner covers y 47 to 105: a tap at y 60 is level with
    // it, one at y 600 is far below.
    return SizedBox{.height = 58,
                    .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                             .onTap = [this] { ++retries; },
                                             .child = Text{.data = "You're offline"}}};
  }
};

TEST(BannerHost, ShowsABannerAtTheTopAboveTheRoutedPageAndHidesIt) {
  Host h;
  h.banners().show(h.offlineBanner());
  h.tester.pumpAndSettle();
  Rect banner = h.tester.getRect(find::text("You're offline"));
  EXPECT_DOUBLE_EQ(banner.top, 47);  // below the status bar
  // The banner lies over the page and does not take its place in the tree.
  EXPECT_TRUE(h.tester.any(find::text("home")));

  h.tester.tap(find::text("You're offline"));
  h.tester.tapAt({200, 600});  // below the strip: the page gets it
  // Each tap is counted once and on one side only: the banner does not pass its tap on, and the
  // strip does not catch the one below it.
  EXPECT_EQ(h.retries, 1);
  EXPECT_EQ(h.pageTaps, 1);

  h.banners().hide();
  // Lets the outgoing run end, so the banner's entry is gone from the switcher before the same
  // area is tapped again.
  h.tester.pumpAndSettle();
  EXPECT_FALSE(h.tester.any(find::text("You're offline")));
  h.tester.tapAt({200, 60});  // where the banner was
  EXPECT_EQ(h.pageTaps, 2);
}

// The dialog opens inside the navigator, which is the lower child of the host's stack, so the
// banner strip stays above it.
TEST(BannerHost, StaysAboveADialog) {
  Host h;
  openDialog(*h.page.currentContext(), {.builder = [](BuildContext&) -> Widget { return Text{.data = "Sure?"}; }});
  h.banners().show(h.offlineBanner());
  h.tester.pumpAndSettle();
  h.tester.tap(find::text("You're offline"));  // reachable: not under the dialog's barrier
  // Had the dialog's barrier been on top, it would have taken the tap and the count would still be
  // 0.
  EXPECT_EQ(h.retries, 1);
  EXPECT_TRUE(h.tester.any(find::text("Sure?")));
}

// The second show() comes about 50 s after the first. Some 50 s later the first time limit of 60 s
// is long past but the second is not, so the banner must still be there. Ten seconds more use up
// the second limit.
TEST(BannerHost, HidesAfterItsTimeWhichEveryShowRestarts) {
  Host h;
  h.banners().show(h.offlineBanner(), seconds(60));
  h.tester.pumpAndSettle();
  h.tester.pump(seconds(50));
  // Raises the serial and cancels the first timer, and the new key makes the switcher replace the
  // banner although both look the same.
  h.banners().show(h.offlineBanner(), seconds(60));  // a second offline notice
  h.tester.pump(seconds(50));
  h.tester.pumpAndSettle();
  EXPECT_TRUE(h.tester.any(find::text("You're offline")));
  h.tester.pump(seconds(10));
  h.tester.pumpAndSettle();
  EXPECT_FALSE(h.tester.any(find::text("You're offline")));
  // The timer hides through the controller, so its state agrees with the screen.
  EXPECT_FALSE(h.banners().isShowing());
}

// Checks position and opacity half way in and half way out, each against the curve for that
// direction.
TEST(BannerHost, SlidesABannerInAndOutWithItsTransition) {
  WidgetTester tester;
  tester.setMediaQuery({.size = {393, 852}, .padding = {0, 47, 0, 34}});
  GlobalKey<> page;
  tester.pumpWidget(BannerHost{.switchInCurve = Curves::easeOutCubic,
                               .switchOutCurve = Curves::easeIn,
                               .transitionBuilder = AnimatedSwitcher::slideAndFade({0, -0.3}),
                               .child = SizedBox{.key = page}});
  // No controller was given, so this is the one the host made for itself. The reference is good
  // for as long as the host stays mounted.
  BannerController& banners = BannerHost::of(*page.currentContext());
  auto bannerTop = [&] { return tester.getRect(find::text("You're offline")).top; };
  auto bannerOpacity = [&] {
    return tester.widget<Opacity>(find::ancestor(find::text("You're offline"), find::byType<Opacity>())).opacity;
  };
  banners.show(SizedBox{.height = 50, .child = Text{.data = "You're offline"}});
  // show() only marks the host for a rebuild. The run starts when this frame hands the switcher
  // its new child, so the 125 ms that follow count from here.
  tester.pump();
  tester.pump(std::chrono::milliseconds(125));  // half of the 250 ms
  double in = Curves::easeOutCubic.transform(0.5);
  // The slide begins 0.3 * 50 = 15 above the resting place at 47. With `in` at 0.875 an eighth of
  // that is left: 47 - 15 * 0.125 = 45.125.
  EXPECT_NEAR(bannerTop(), 47 - 0.3 * 50 * (1 - in), 1e-9);
  EXPECT_NEAR(bannerOpacity(), in, 1e-9);
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(bannerTop(), 47);
  EXPECT_EQ(bannerOpacity(), 1);

  // Leaves the switcher with an empty child, so the banner runs out while nothing comes in.
  banners.hide();
  tester.pump();
  tester.pump(std::chrono::milliseconds(125));
  double out = Curves::easeIn.transform(0.5);
  // The same path backwards: the controller has come down from 1 to 0.5, and the switch-out curve
  // turns that into the part of the way still held.
  EXPECT_NEAR(bannerTop(), 47 - 0.3 * 50 * (1 - out), 1e-9);
  EXPECT_NEAR(bannerOpacity(), out, 1e-9);
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.any(find::text("You're offline")));
}

// With no host above, maybeOf() gives null for callers that can do without one, and of() turns
// that null into an exception.
TEST(BannerHost, OfWithoutAHostSaysWhereToPutOne) {
  WidgetTester tester;
  GlobalKey<> key;
  tester.pumpWidget(SizedBox{.key = key});
  EXPECT_EQ(BannerHost::maybeOf(*key.currentContext()), nullptr);
  EXPECT_THROW(BannerHost::of(*key.currentContext()), InheritedNotFound);
}

}  // namespace
}  // namespace banner_host_test
}  // namespace plannora::ui
