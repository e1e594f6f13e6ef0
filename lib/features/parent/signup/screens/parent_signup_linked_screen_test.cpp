// The linked step a parent reaches from the join-code screen once a student connects: its two
// ways on, which never bring the same student's linked step back.
#include "lib/features/parent/signup/screens/parent_signup_info_screens.h"

#include <gtest/gtest.h>

#include "lib/features/parent/connections/screens/invite_qr_session_testing.h"
#include "platform/ui/testing/finder.h"

namespace plannora {
namespace parent_signup_linked_screen_test {
namespace {

using namespace std::chrono_literals;
using testing::joinStatus;
using testing::QrSession;
using testing::serverJoinCode;
using testing::student;
using Stage = ParentJoinCodeStage;
namespace find = ui::find;

// The linked step's two ways on: neither may bring the same student's linked step back. During
// sign-up "Continue" leads to the notifications step for good; "Add another child" shows a new
// code and waits for the next student, in the sign-up and from the portal alike.
TEST(ParentSignupLinkedScreen, LeadsOnAndDoesNotComeBackForTheSameStudent) {
  struct Case {
    const char* note;
    InviteEntrySource source;
    const char* button;
    const char* location;  // where the parent is, for good
  };
  const Case cases[] = {
      {"sign-up, Continue", InviteEntrySource::onboarding, "Continue", "/parent-signup-notifications-screen"},
      {"sign-up, Add another child", InviteEntrySource::onboarding, "Add another child", "/qr"},
      {"portal, Add another child", InviteEntrySource::profileAdd, "Add another child", "/qr"},
      {"portal, Done", InviteEntrySource::profileAdd, "Done", "/home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    QrSession s;
    s.source = c.source;
    s.linkedPage = [](const ParentSignupLinkedArgs& args) -> ui::Widget {
      return ParentSignupLinkedScreen{.args = args};
    };
    const Children maya = student("s1", "Maya");
    s.joinCode->answers = {serverJoinCode("1", 10min), serverJoinCode("2", 10min)};
    s.joinStatus->answers = {joinStatus("1", Stage::connected, maya), joinStatus("2", Stage::waitingForScan)};
    s.children->answers = {testing::studentList({maya})};
    s.open();
    s.tester.pumpAndSettle();
    ASSERT_EQ(s.router->location(), "/parent-signup-linked-screen");
    s.tester.tap(find::text(c.button));
    s.tester.runAsync();
    s.tester.pumpAndSettle();
    s.tester.pump(5s);
    s.tester.runAsync();
    s.tester.pumpAndSettle();
    EXPECT_EQ(s.router->location(), c.location);
    EXPECT_EQ(s.linkedNames, std::vector<std::string>{"Maya"}) << "the linked step opened once";
  }
}

}  // namespace
}  // namespace parent_signup_linked_screen_test
}  // namespace plannora
