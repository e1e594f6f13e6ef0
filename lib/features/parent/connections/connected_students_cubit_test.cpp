// The connected students' state holder on the manual clock: the new-student watch after an
// e-mail invitation, invitations sent, resent and revoked, removal, and the error texts.
#include "lib/features/parent/connections/connected_students_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/connections/parent_connect_errors.h"
#include "lib/features/parent/connections/parent_connect_testing.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace connected_students_cubit_test {
namespace {

using namespace std::chrono_literals;
using testing::Connections;
using testing::invitation;
using testing::student;
using testing::studentList;

// Drives a task to its end and returns its value. The task has to finish within runAsync: out is
// filled by the completion callback, and reading it while empty is undefined. An exception is not
// passed on.
template <class T>
T run(Connections& c, Task<T> task) {
  std::optional<T> out;
  spawn(c.tester.executor(), std::move(task), [&](std::exception_ptr, T value) { out = std::move(value); });
  c.tester.runAsync();
  return *out;
}

TEST(NewStudentWatch, TheFirstCheckIsTheBaselineAndALaterNewIdIsTheStudent) {
  Connections c;
  const Children ana = student("a", "Ana"), ben = student("b", "Ben");
  // Ben was linked before the first check answered: he is part of the baseline, not new.
  c.children->answers = {studentList({ana, ben}), studentList({ana, ben}), studentList({ana, ben, student("c", "Cy")})};
  // The first check runs at once and the next two at 5 s and 10 s, using the three scripted
  // answers in order. Only the third holds an id missing from the answer before it.
  c.cubit->watchForNewStudent("inv-1");
  c.tester.runAsync();
  EXPECT_EQ(c.push->onScreenId(), "inv-1");
  EXPECT_FALSE(c.state().linkedStudent);
  c.tester.pump(5s);
  EXPECT_FALSE(c.state().linkedStudent);
  c.tester.pump(5s);
  ASSERT_TRUE(c.state().linkedStudent);
  EXPECT_EQ(c.state().linkedStudent->childId, "c");
  EXPECT_EQ(c.state().students.size(), 3u);
  EXPECT_EQ(c.childData->value().size(), 3u);
  EXPECT_FALSE(c.cubit->isWatchingForNewStudent());
  // Thirty seconds would hold six more periods, so an unchanged call count shows that the timer
  // really stopped. The fourth call comes from the cubit's own listener reacting to the publish.
  c.tester.pump(30s);
  EXPECT_EQ(c.children->calls.size(), 4u) << "3 checks, then one reload from the published list";
}

TEST(NewStudentWatch, AnAnswerAfterTheWatchStoppedReportsNothing) {
  Connections c;
  c.children->answers = {studentList({}), studentList({student("a", "Ana")})};
  c.cubit->watchForNewStudent("inv-1");
  c.tester.runAsync();
  // The delay is set after the baseline has arrived, so it affects only the check started at 5 s.
  // That answer is due at 7 s, the watch stops at 5 s, and the last pump delivers Ana to a stopped
  // watch.
  c.children->latency = 2s;
  c.tester.pump(5s);
  c.cubit->stopWatchingForNewStudent();
  c.tester.pump(2s);
  EXPECT_FALSE(c.state().linkedStudent);
  // The id is released because it equals the one the watch set; no join code or invitation is
  // loaded here.
  EXPECT_FALSE(c.push->onScreenId());
}

TEST(NewStudentWatch, AFailedCheckIsIgnored) {
  Connections c;
  // The baseline is an empty list, which still counts as one. The failure in the middle must leave
  // it in place: if it were reset, Ana's answer would become the new baseline and she would never
  // be reported.
  c.children->answers = {studentList({}), std::unexpected(Failure(NetworkFailure())), studentList({student("a", "Ana")})};
  c.cubit->watchForNewStudent("inv-1");
  c.tester.runAsync();
  c.tester.pump(5s);
  EXPECT_FALSE(c.state().linkedStudent);
  c.tester.pump(5s);
  ASSERT_TRUE(c.state().linkedStudent);
  EXPECT_EQ(c.state().linkedStudent->childId, "a");
}

TEST(Invitations, SendResendAndRevokeKeepTheListInStep) {
  Connections c;
  c.send->answers = {invitation("i2", "kid@example.com")};
  // One invitation is loaded first so that the position of the sent one can be checked.
  c.invitations->answers = {std::vector<ParentInvitation>{invitation("i1", "old@example.com")}};
  c.cubit->loadInvitations();
  c.tester.runAsync();
  auto sent = run(c, c.cubit->sendInvitation("  Kid@Example.COM ", " Kid "));
  ASSERT_TRUE(sent);
  EXPECT_EQ(c.send->calls[0], (InviteChildParams{.email = "kid@example.com", .name = "Kid"}));
  ASSERT_EQ(c.state().invitations.size(), 2u);
  EXPECT_EQ(c.state().invitations[0].id, "i2") << "the new invitation comes first";
  EXPECT_FALSE(c.state().isUpdatingInvitation);

  ParentInvitation renewed = invitation("i1", "old@example.com");
  // The renewed invitation keeps the id i1 and differs in this one field, so finding 60 at index 1
  // shows that the entry was replaced where it stood, behind i2.
  renewed.resendAvailableInSeconds = 60;
  c.resend->answers = {renewed};
  ASSERT_TRUE(run(c, c.cubit->resendInvitation("i1")));
  EXPECT_EQ(c.state().invitations[1].resendAvailableInSeconds, 60);

  c.revoke->answers = {true};
  EXPECT_TRUE(run(c, c.cubit->revokeInvitation("i2")));
  ASSERT_EQ(c.state().invitations.size(), 1u);
  EXPECT_EQ(c.state().invitations[0].id, "i1");
}

TEST(Invitations, AFailureLeavesTheListAndSetsTheErrorFields) {
  Connections c;
  // The failure carries a code and a wait of 61 seconds. The list stays empty and the busy flag is
  // dropped, so the screen can offer another try.
  c.send->answers = {std::unexpected(Failure(ParentConnectFailure("Slow down", ParentConnectErrorCode::resendCooldown, 61)))};
  EXPECT_FALSE(run(c, c.cubit->sendInvitation("kid@example.com", "Kid")));
  EXPECT_TRUE(c.state().invitations.empty());
  EXPECT_FALSE(c.state().isUpdatingInvitation);
  EXPECT_EQ(c.state().parentConnectError, ParentConnectErrorCode::resendCooldown);
  EXPECT_EQ(inviteErrorToast(readParentConnectError(Failure(ParentConnectFailure("x", ParentConnectErrorCode::resendCooldown, 61)))),
            "Too many invites sent. Try again in 2 min.");
  // A ServerFailure is not a network failure by type; its text about the connection is what sets
  // inviteNetworkError.
  c.revoke->answers = {std::unexpected(Failure(ServerFailure("Connection reset by peer")))};
  EXPECT_FALSE(run(c, c.cubit->revokeInvitation("i1")));
  EXPECT_TRUE(c.state().inviteNetworkError);
}

// The wait is shown in whole minutes, rounded up and at least one: 30 s gives 1, 61 s gives 2 and
// 0 s gives 1. A time-out mentioned in a server failure's text gets the same toast as a missing
// network, and a code without a wait falls back to the general text.
TEST(Invitations, TheErrorToastNamesTheWaitOrTheCause) {
  struct Case {
    const char* note;
    Failure failure;
    const char* toast;
  };
  const Case cases[] = {
      {"rate limited 30 s", ParentConnectFailure("x", ParentConnectErrorCode::rateLimited, 30), "Too many invites sent. Try again in 1 min."},
      {"rate limited 61 s", ParentConnectFailure("x", ParentConnectErrorCode::rateLimited, 61), "Too many invites sent. Try again in 2 min."},
      {"rate limited, no wait", ParentConnectFailure("x", ParentConnectErrorCode::rateLimited, 0), "Too many invites sent. Try again in 1 min."},
      {"no network", NetworkFailure(), "No Internet connection"},
      {"time-out in the text", ServerFailure("Request TIMEOUT"), "No Internet connection"},
      {"another code", ParentConnectFailure("x", ParentConnectErrorCode::invitationAlreadyPending), "Something went wrong"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    EXPECT_EQ(inviteErrorToast(readParentConnectError(k.failure)), k.toast);
  }
}

TEST(RemoveStudent, SuccessReloadsAndPublishesTheList) {
  Connections c;
  c.removeChild->answers = {true};
  // This answer serves the reload that follows the removal; Ben alone in it shows that the
  // published list comes from the server and not from editing the old one.
  c.children->answers = {studentList({student("b", "Ben")})};
  EXPECT_TRUE(run(c, c.cubit->removeStudent("a")));
  EXPECT_EQ(c.removeChild->calls, std::vector<std::string>{"a"});
  EXPECT_FALSE(c.state().isRemovingStudent);
  EXPECT_EQ(c.state().status, ConnectedStudentsStatus::loaded);
  ASSERT_EQ(c.childData->value().size(), 1u);
  EXPECT_EQ(c.childData->value()[0].childId, "b");
  // The success event is logged before the reload starts, so it does not depend on how the reload
  // ends.
  EXPECT_EQ(c.analytics->names()[0], "parent_remove_student_success");
}

TEST(RemoveStudent, RemovingTheLastStudentStillTellsEveryScreenThatListsStudents) {
  // The list after the removal equals what the notifier already held (empty): the screens
  // listening (Today, Schedule, Connected students) must reload all the same.
  Connections c;
  c.removeChild->answers = {true};
  c.children->answers = {studentList({})};
  // The count must be exactly one. The publish makes the cubit reload through its own listener,
  // and that reload does not publish again; if it did, each reload would start the next.
  int told = 0;
  c.childData->addListener([&] { ++told; });
  // Guards the premise: with an empty value held and an empty list coming, a notifier that skips
  // equal values would stay silent.
  ASSERT_TRUE(c.childData->value().empty());
  EXPECT_TRUE(run(c, c.cubit->removeStudent("a")));
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(c.childData->value().empty());
}

TEST(RemoveStudent, AFailureKeepsTheStudentAndLogsItsStatus) {
  struct Case {
    const char* note;
    Failure failure;
    const char* status;
  };
  // The logged status follows the type of the failure, not its text: a ServerFailure whose message
  // reads "DioNotFoundError" logs "unknown", while the DioNotFoundError type logs "404".
  const Case cases[] = {
      {"a generic failure", ServerFailure("DioNotFoundError"), "unknown"},
      {"not found", DioNotFoundError(), "404"},
      {"rate limited", RateLimitFailure(), "429"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    Connections c;
    c.removeChild->answers = {std::unexpected(k.failure)};
    EXPECT_FALSE(run(c, c.cubit->removeStudent("a")));
    EXPECT_EQ(c.state().removeErrorMessage, k.failure.message());
    EXPECT_FALSE(c.state().isRemovingStudent);
    // A single event means that the success event was not logged beside the error.
    ASSERT_EQ(c.analytics->events.size(), 1u);
    const auto& [name, properties] = c.analytics->events[0];
    EXPECT_EQ(name, "error_log");
    EXPECT_EQ(properties.at("http_status").as_string(), k.status);
    EXPECT_EQ(properties.at("feature_name").as_string(), "connected_students");
    // A failed removal returns before the reload, so the list is not requested.
    EXPECT_TRUE(c.children->calls.empty());
  }
}

// Two of the three pops must log nothing: the first comes before any start, and the last comes
// after the flow was already closed by the one before it.
TEST(InviteFlow, OnlyAnOpenedFlowIsAbandoned) {
  Connections c;
  c.cubit->onInviteScreenPopped();
  c.cubit->onInviteFlowStarted();
  c.cubit->onInviteScreenPopped();
  c.cubit->onInviteScreenPopped();
  EXPECT_EQ(c.analytics->names(), (std::vector<std::string>{"parent_invite_flow_started", "parent_invite_abandoned"}));
}

TEST(ConnectedStudents, AChangedStudentListReloadsAndCloseStopsListening) {
  Connections c;
  // The change comes from outside the cubit, as when another screen alters the list, and leads to
  // exactly one request because a plain reload does not publish.
  c.childData->setValue({student("a", "Ana")});
  c.tester.runAsync();
  EXPECT_EQ(c.children->calls.size(), 1u);
  c.cubit->close();
  // The value changes again, so a listener left behind would make a second request. The cubit was
  // the only listener here, so the notifier must end up with none.
  c.childData->setValue({});
  c.tester.runAsync();
  EXPECT_EQ(c.children->calls.size(), 1u);
  EXPECT_FALSE(c.childData->hasListeners());
}

}  // namespace
}  // namespace connected_students_cubit_test
}  // namespace plannora
