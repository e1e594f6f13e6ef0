// The join-code screen as a parent uses it: the code appears as a QR code, the screen follows
// the scan by itself, the student who connects opens the linked step, and a network failure
// with no code shows the no-connection view. (The linked step's own ways on are the sign-up's.)
#include "lib/features/parent/connections/screens/parent_signup_invite_qr_screen.h"

#include <gtest/gtest.h>

#include "lib/features/parent/connections/screens/invite_qr_session_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/qr_code.h"
#include "platform/ui/testing/finder.h"
#include "platform/ui/text.h"

namespace plannora {
namespace parent_signup_invite_qr_screen_test {
namespace {

using namespace std::chrono_literals;
using testing::QrSession;
using testing::joinStatus;
using testing::serverJoinCode;
using testing::student;
using Stage = ParentJoinCodeStage;
namespace find = ui::find;

// The three status answers are used one per check: the first on opening, the others after five
// seconds each. That puts every stage on screen in turn, with the same student in the last two.
TEST(InviteQrScreen, ShowsTheCodeAndFollowsTheScanUntilTheStudentConnects) {
  QrSession s;
  s.joinCode->answers = {serverJoinCode("1", 10min)};
  const Children maya = student("s1", "Maya");
  s.joinStatus->answers = {joinStatus("1", Stage::waitingForScan), joinStatus("1", Stage::scanned, maya),
                           joinStatus("1", Stage::connected, maya)};
  s.children->answers = {testing::studentList({maya})};
  s.open();
  EXPECT_TRUE(s.tester.any(find::text("Show this to your child")));
  EXPECT_TRUE(s.tester.any(find::text("Waiting for a scan")));
  EXPECT_TRUE(s.tester.any(find::byType<ui::QrCode>()));
  EXPECT_TRUE(s.tester.any(find::text("CONNECTED STUDENTS")));

  // Advancing the clock by five seconds triggers the next check, and the second pump gives its
  // answer a frame to appear in.
  s.tester.pump(5s);
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Almost there")));
  EXPECT_TRUE(s.tester.any(find::text("Waiting for Maya to tap Accept")));
  EXPECT_TRUE(s.tester.any(find::text("Scanned")));

  s.tester.pump(5s);
  s.tester.pumpAndSettle();
  // Comparing whole vectors proves that the linked step opened exactly once and that there was
  // exactly one haptic, not merely at least one.
  EXPECT_EQ(s.linkedNames, std::vector<std::string>{"Maya"});
  EXPECT_EQ(s.haptics->impacts(), std::vector<HapticImpact>{HapticImpact::medium});
  // The watch ends by itself once the student is connected, which is why the screen starts it
  // again before showing a code to another child.
  EXPECT_FALSE(s.cubit->isWatchingJoinCode());
}

TEST(InviteQrScreen, DuringSignUpItIsStepFiveWithSkipElsewhereTheConnectedStudentsPage) {
  struct Case {
    const char* note;
    InviteEntrySource source;
    bool stepHeader;
  };
  const Case cases[] = {{"sign-up", InviteEntrySource::onboarding, true},
                        {"profile, first child", InviteEntrySource::profileEmpty, false},
                        {"profile, another child", InviteEntrySource::profileAdd, false}};
  // Each case gets its own session, so the navigation done by the sign-up case cannot affect the
  // two that follow.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    QrSession s;
    s.source = c.source;
    s.joinCode->answers = {serverJoinCode("1", 10min)};
    s.open();
    // Comparing with the flag checks presence in one case and absence in the others with the same
    // four lines. "Connect" and the caps label take the opposite value, because the two headers
    // exclude each other.
    EXPECT_EQ(s.tester.any(find::text("STEP 5 OF 8")), c.stepHeader);
    EXPECT_EQ(s.tester.any(find::text("Skip")), c.stepHeader);
    EXPECT_EQ(s.tester.any(find::text("Connect")), !c.stepHeader);
    EXPECT_EQ(s.tester.any(find::text("CONNECTED STUDENTS")), !c.stepHeader);
    if (c.stepHeader) {
      s.tester.tap(find::text("Skip"));
      s.tester.pumpAndSettle();
      EXPECT_EQ(s.router->location(), "/parent-signup-notifications-screen");
    }
  }
}

TEST(InviteQrScreen, ADeclinedScanKeepsTheCodeAndSharingTheLinkSaysSo) {
  QrSession s;
  s.joinCode->answers = {serverJoinCode("1", 10min)};
  s.joinStatus->answers = {joinStatus("1", Stage::declined, student("s1", "Maya"))};
  s.open();
  EXPECT_TRUE(s.tester.any(find::text("Maya declined")));
  EXPECT_TRUE(s.tester.any(find::text("The code still works. Show it again when they\u2019re ready.")));
  EXPECT_TRUE(s.tester.any(find::byType<ui::QrCode>()));

  // Swapped in before the next check, so that check moves the stage from declined back to waiting,
  // where the pill can show that the link was shared.
  s.joinStatus->answers = {joinStatus("1", Stage::waitingForScan)};
  s.tester.tap(find::text("Send the link instead"));
  // The tap only launches the share coroutine; this lets it run to its end before the results are
  // examined.
  s.tester.runAsync();
  s.tester.pump(5s);
  s.tester.pump();
  EXPECT_EQ(s.share->shared(),
            std::vector<std::string>{"I invited you to connect on Plannora. Tap to review: https://plannora.app/join?code=ABC1"});
  EXPECT_TRUE(s.tester.any(find::text("Link shared \u00b7 waiting for your child")));

  // A new code on request.
  s.joinCode->answers = {serverJoinCode("2", 10min)};
  s.tester.tap(find::text("Show a new code"));
  s.tester.runAsync();
  // The recorded argument shows that the request really asked for a forced renewal. The id in the
  // state then shows that the new code replaced the old one.
  EXPECT_EQ(s.joinCode->calls.back(), true);
  EXPECT_EQ(s.state().joinCode->id, "2");
}

TEST(InviteQrScreen, NoCodeAndNoNetworkShowsTheNoConnectionView) {
  QrSession s;
  s.joinCode->answers = {std::unexpected(Failure(NetworkFailure()))};
  s.open();
  EXPECT_TRUE(s.tester.any(find::text("We can't reach the server")));
  // The answer has to be changed before the tap, since the retry sends its request straight away
  // and would otherwise meet the network failure again.
  s.joinCode->answers = {serverJoinCode("1", 10min)};
  s.tester.tap(find::text("Try again"));
  s.tester.runAsync();
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::byType<ui::QrCode>()));
}

// A new parent meets the invite tour's card over the code; once it is put away the screen
// answers taps again.
TEST(InviteQrScreen, TheTourCardStandsOverTheCodeUntilItIsPutAway) {
  QrSession s;
  // Registering the preference service is what brings out the tour card. The other tests leave it
  // unregistered and can tap the screen directly.
  sl().registerSingleton<ISharedPreferenceService>(s.stores.preferences);
  s.joinCode->answers = {serverJoinCode("1", 10min)};
  s.joinStatus->answers = {joinStatus("1", Stage::waitingForScan)};
  s.open();
  s.tester.pump();
  ASSERT_TRUE(s.tester.any(find::text("Show them this code")));
  s.tester.tap(find::text("Send the link instead"));
  s.tester.runAsync();
  EXPECT_TRUE(s.share->shared().empty()) << "the veil lets no tap through";

  s.tester.tap(find::text("Got it"));
  s.tester.pump();
  EXPECT_FALSE(s.tester.any(find::text("Show them this code")));
  // The same tap as before, now with the card gone: the single share counted below can only come
  // from this one, as the list was still empty earlier.
  s.tester.tap(find::text("Send the link instead"));
  s.tester.runAsync();
  s.tester.pump();
  EXPECT_EQ(s.share->shared().size(), 1u);
  // The locator is shared by the whole test program, so the service is taken out again to keep the
  // tour card away from the tests that run later.
  sl().unregister<ISharedPreferenceService>();
}

// Without a code the card says why when trying again cannot help: a student's or a guest's
// account is refused for good; anything else is the plain "Something went wrong".
TEST(InviteQrScreen, NoCodeSaysWhyWhenTheAccountCannotHaveOne) {
  struct Case {
    const char* note;
    Failure failure;
    const char* shown;
  };
  // The first two failures have a text of their own. The last two, a server fault and a connect
  // failure with an unknown code, must end in the same general message, and the raw texts "boom"
  // and "?" are not what is expected on screen.
  const Case cases[] = {
      {"a student's account", Failure(ParentConnectFailure("Only parent accounts can do this", ParentConnectErrorCode::roleNotAllowed, 0)),
       "Only a parent account can show a join code"},
      {"a guest", Failure(ParentConnectFailure("Create an account", ParentConnectErrorCode::accountRequired, 0)),
       "Create an account to connect with family"},
      {"a server fault", Failure(ServerFailure("boom")), "Something went wrong"},
      {"an unknown code", Failure(ParentConnectFailure("?", ParentConnectErrorCode::unknown, 0)), "Something went wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    QrSession s;
    s.joinCode->answers = {std::unexpected(c.failure)};
    s.open();
    EXPECT_TRUE(s.tester.any(find::text(c.shown)));
    // The retry is expected in all four cases, including the two where the account itself is
    // refused.
    EXPECT_TRUE(s.tester.any(find::text("Try again")));
  }
}

TEST(InviteQrScreen, LeavingStopsPollingAndRefreshing) {
  QrSession s;
  s.joinCode->answers = {serverJoinCode("1", 10min)};
  s.joinStatus->answers = {joinStatus("1", Stage::waitingForScan)};
  s.open();
  // Checked first, because finding the watch stopped after leaving would prove nothing if it had
  // not been running.
  ASSERT_TRUE(s.cubit->isWatchingJoinCode());
  s.router->pop();
  s.tester.pumpAndSettle();
  EXPECT_FALSE(s.cubit->isWatchingJoinCode());
  // Counted after the screen has gone, so checks made while it was open do not matter; only an
  // increase from here on fails the test.
  const std::size_t checks = s.joinStatus->calls.size();
  // Long enough to expose both kinds of leftover work. At one check every five seconds a running
  // watch would add about 180 calls, and the code's ten minutes run out within the fifteen, so a
  // live refresh would ask for a second code.
  s.tester.pump(15min);
  EXPECT_EQ(s.joinStatus->calls.size(), checks);
  EXPECT_EQ(s.joinCode->calls.size(), 1u);
}

}  // namespace
}  // namespace parent_signup_invite_qr_screen_test
}  // namespace plannora
