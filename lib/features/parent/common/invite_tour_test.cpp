// The invite tour as a parent meets it: a card beside its target until the tour is finished or
// skipped once, after which no screen shows one; "Got it" only closes the screen's own card,
// and the veil lets no tap through.
#include "lib/features/parent/common/invite_tour.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/testing/finder.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace invite_tour_test {
namespace {

namespace find = ui::find;

// This coach leaves `last` false and `kLinked` sets it, so between them the cases meet both button
// labels, "Got it" and "Finish".
const InviteCoach kQr{.key = "inviteTourQr", .title = "Show them this code", .text = "Point the camera here."};
const InviteCoach kLinked{.key = "inviteTourLinked", .title = "Only you can end this", .text = "From Profile.", .last = true};

struct TourScreen {
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  int targetTaps = 0;
  std::shared_ptr<ui::GoRouter> router;

  // The preferences must be registered before a host is built: with none registered the tour
  // counts as done and no card would show.
  TourScreen() { sl().registerSingleton<ISharedPreferenceService>(stores.preferences); }
  // The tree is replaced before the preferences are unregistered, so the hosts leave the screen
  // while the service they read is still there.
  ~TourScreen() {
    tester.pumpWidget(ui::Text{.data = "gone"});
    sl().unregister<ISharedPreferenceService>();
  }
  // Each call builds a new router but keeps the same preferences and tap count, so a second call
  // acts as the parent moving on to another screen. The final settling matters because the card
  // only comes after the host's first laid-out frame.
  void open(const InviteCoach& coach) {
    ui::GoRouter::Config config;
    config.initialLocation = "/screen";
    config.routes = {ui::GoRoute{
        .path = "/screen", .name = "/screen", .builder = [this, coach](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
          return ui::Scaffold{.body = ui::Center{.child = InviteTourHost{
                                  .coach = coach,
                                  .child = ui::GestureDetector{.onTap = [this] { ++targetTaps; }, .child = ui::Text{.data = "target"}}}}};
        }}};
    router = std::make_shared<ui::GoRouter>(std::move(config));
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    tester.pumpAndSettle();
  }
  bool done() const { return stores.preferences->getInviteTourDone(); }
};

TEST(InviteTour, EachWayOutOfACardAndWhetherTheTourIsDoneAfterIt) {
  struct Case {
    const char* note;
    InviteCoach coach;
    const char* tap;
    bool done;
  };
  const Case cases[] = {
      {"got it: the next card waits on its own screen", kQr, "Got it", false},
      {"skip tour ends it everywhere", kQr, "Skip tour", true},
      {"finish on the last card ends it", kLinked, "Finish", true},
      {"skip on the last card ends it too", kLinked, "Skip tour", true},
  };
  // A new `TourScreen` per case gives each one its own stores, so a tour marked done by "Skip
  // tour" cannot hide the card of the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    TourScreen s;
    s.open(c.coach);
    ASSERT_TRUE(s.tester.any(find::text(c.coach.title)));
    EXPECT_FALSE(s.tester.any(find::text(c.coach.last ? "Got it" : "Finish")));
      s.tester.tap(find::text(c.tap));
    s.tester.pumpAndSettle();
    EXPECT_FALSE(s.tester.any(find::text(c.coach.title)));
    EXPECT_EQ(s.done(), c.done);
  }
}

TEST(InviteTour, TheVeilLetsNoTapThroughAndADoneTourShowsNoCardAnywhere) {
  TourScreen s;
  s.open(kQr);
  ASSERT_TRUE(s.tester.any(find::text("Show them this code")));
  // The target's centre and a corner far from it are both tapped, so the veil is tried over the
  // target and away from it.
  s.tester.tap(find::text("target"));
  s.tester.tapAt({5, 5});
  s.tester.pumpAndSettle();
  EXPECT_EQ(s.targetTaps, 0);
  EXPECT_TRUE(s.tester.any(find::text("Show them this code"))) << "a tap on the veil is not an answer";

  s.tester.tap(find::text("Skip tour"));
  s.tester.pumpAndSettle();
  // The second coach has another key, which shows that skipping holds for the whole tour and not
  // just for the card skipped.
  s.open(kLinked);
  EXPECT_FALSE(s.tester.any(find::text("Only you can end this")));
  // The same tap now counts, from 0 to 1, which proves that the veil, and not a dead target, kept
  // the count at 0 before.
  s.tester.tap(find::text("target"));
  EXPECT_EQ(s.targetTaps, 1);
}

}  // namespace
}  // namespace invite_tour_test
}  // namespace plannora
