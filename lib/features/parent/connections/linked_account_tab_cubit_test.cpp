// The older child-link flow's state holder: invite failures classified for analytics, a
// confirmed code that shows the new student first and makes every screen refetch, and removal.
#include "lib/features/parent/connections/linked_account_tab_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/connections/parent_connect_testing.h"

namespace plannora {
namespace linked_account_tab_cubit_test {
namespace {

using namespace std::chrono_literals;
using testing::student;
using testing::studentList;

// A cubit wired to fake use cases, a recording analytics log and a real notifier, so a publish
// really goes round through the cubit's own listener. Tests set `answers` on a fake before the
// call that needs them and read `calls` afterwards.
struct Links {
  ui::WidgetTester tester;
  std::shared_ptr<testing::EventLog> analytics = std::make_shared<testing::EventLog>();
  std::shared_ptr<testing::AnsweringUseCase<ParentChildrenData, NoParams>> children =
      std::make_shared<testing::AnsweringUseCase<ParentChildrenData, NoParams>>();
  std::shared_ptr<testing::AnsweringUseCase<InviteChildResponseModel, InviteChildParams>> invite =
      std::make_shared<testing::AnsweringUseCase<InviteChildResponseModel, InviteChildParams>>();
  std::shared_ptr<testing::AnsweringUseCase<bool, std::string>> remove = std::make_shared<testing::AnsweringUseCase<bool, std::string>>();
  std::shared_ptr<testing::AnsweringUseCase<VerifyChildOTPResponse, VerifyChildOTPParams>> verify =
      std::make_shared<testing::AnsweringUseCase<VerifyChildOTPResponse, VerifyChildOTPParams>>();
  std::shared_ptr<ChildDataChangedNotifier> childData = std::make_shared<ChildDataChangedNotifier>();
  std::shared_ptr<LinkedAccountTabCubit> cubit;

  Links() {
    // An empty list is the default answer for tests that don't care about the children.
    children->answers = {studentList({})};
    cubit = LinkedAccountTabCubit::create({.analytics = analytics, .getAllChildren = children, .inviteChild = invite,
                                           .removeChild = remove, .childDataChanged = childData, .verifyChildOtp = verify});
  }
  // Closes even if something else still holds the cubit, which takes its listener off the
  // notifier.
  ~Links() { cubit->close(); }
  template <class T>
  T run(Task<T> task) {
    // The task has to finish within runAsync(), because the result is dereferenced without a
    // check. The exception pointer is ignored, so this suits only tasks that aren't expected to
    // throw.
    std::optional<T> out;
    spawn(tester.executor(), std::move(task), [&](std::exception_ptr, T value) { out = std::move(value); });
    tester.runAsync();
    return *out;
  }
};

// Each case sends one failing invite and checks the emitted state as well as the logged event. The
// type and the status are worked out separately: a rate limit whose text says "connection refused"
// is typed "network" yet still reports 429.
TEST(LinkedAccountTab, AnInviteFailureIsClassifiedFromTheTop) {
  struct Case {
    const char* note;
    Failure failure;
    const char* type;
    const char* status;
  };
  // The rows follow the order of the checks, kinds first and then text. The capitals prove that
  // the message is lower-cased, and "Verification EXPIRED" matches two words so that swapping
  // those checks would fail the test.
  const Case cases[] = {
      {"not found kind", DioNotFoundError("whatever"), "email_not_found", "404"},
      {"no network", NetworkFailure(), "network", "unknown"},
      {"time-out", TimeOutError(), "timeout", "unknown"},
      {"no account, in capitals", ServerFailure("NO ACCOUNT for this address"), "email_not_found", "unknown"},
      {"expired before unverified", ServerFailure("Verification EXPIRED"), "expired", "unknown"},
      {"unverified", ServerFailure("Student must verify first"), "unverified", "unknown"},
      {"connection in the text", RateLimitFailure("connection refused"), "network", "429"},
      {"anything else", ResourceAlreadyExists("Already linked"), "unknown", "409"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    // A fresh fixture per case keeps the event count at exactly one and the invite call at index
    // 0.
    Links l;
    l.invite->answers = {std::unexpected(k.failure)};
    EXPECT_FALSE(l.run(l.cubit->inviteChild("Kid@Example.com", "Kid")));
    EXPECT_EQ(l.cubit->state().stateEnum, LinkAccountTabStateEnum::linkingError);
    EXPECT_EQ(l.cubit->state().errorMessage, k.failure.message());
    ASSERT_EQ(l.analytics->events.size(), 1u);
    const auto& [name, properties] = l.analytics->events[0];
    EXPECT_EQ(name, "parent_invite_error");
    EXPECT_EQ(properties.at("error_type").as_string(), k.type);
    EXPECT_EQ(properties.at("http_status").as_string(), k.status);
    EXPECT_EQ(l.invite->calls[0].email, "kid@example.com");
  }
}

// Covers both lists a confirmed code produces: the local one with the new student in front, then
// the service's, which comes from the refetch set off by the notifier.
TEST(LinkedAccountTab, AConfirmedCodeShowsTheStudentFirstThenTheServicesList) {
  Links l;
  l.children->answers = {studentList({student("a", "Ana")})};
  l.cubit->getAllChildren();
  l.tester.runAsync();
  ASSERT_EQ(l.cubit->state().children.size(), 1u);

  VerifyChildOTPResponse answer;
  answer.success = true;
  answer.data = student("b", "Ben");
  l.verify->answers = {answer};
  // Set before verifyOtp because the publish triggers the refetch within the same run. Ana comes
  // first here, the reverse of the local order, so the final assertions can tell the two lists
  // apart.
  l.children->answers = {studentList({student("a", "Ana"), student("b", "Ben")})};
  std::vector<LinkedAccountTabState> seen;
  // The success state is soon overwritten by the refetch, so the states are recorded as they pass;
  // the final state alone could not show it.
  auto subscription = l.cubit->stream().listen([&](const LinkedAccountTabState& s) { seen.push_back(s); });
  l.cubit->verifyOtp("1234", "Ben@Example.com", "Ben");
  l.tester.runAsync();
  EXPECT_EQ(l.verify->calls[0], (VerifyChildOTPParams{.email = "ben@example.com", .name = "Ben", .otp = "1234"}));
  const auto success = std::ranges::find_if(seen, [](const auto& s) { return s.stateEnum == LinkAccountTabStateEnum::verifyOtpSuccess; });
  ASSERT_NE(success, seen.end());
  ASSERT_EQ(success->children.size(), 2u);
  EXPECT_EQ(success->children[0].childId, "b") << "the new student first";
  // Every listener was told: the list was fetched again and is the service's own order.
  EXPECT_EQ(l.childData->value().back().childId, "b");
  // The cubit comes to rest on fetchingSuccess, not verifyOtpSuccess, because its own listener
  // fetched last.
  EXPECT_EQ(l.cubit->state().stateEnum, LinkAccountTabStateEnum::fetchingSuccess);
  EXPECT_EQ(l.cubit->state().children[0].childId, "a");
  const auto names = l.analytics->names();
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
            (std::vector<std::string>{"student_invite_accepted", "parent_student_connected"}));
}

// The final deletionSuccess shows that it is emitted after the refetch, whose own last state would
// otherwise remain.
TEST(LinkedAccountTab, RemovalRefetchesBeforeSayingSo) {
  Links l;
  l.remove->answers = {true};
  l.children->answers = {studentList({})};
  l.cubit->removeChild("a");
  l.tester.runAsync();
  EXPECT_EQ(l.cubit->state().stateEnum, LinkAccountTabStateEnum::deletionSuccess);
  // Exactly one fetch, made by the removal; creating the cubit did not add another.
  EXPECT_EQ(l.children->calls.size(), 1u);
  EXPECT_EQ(l.analytics->names().back(), "fc_child_removed");

  // The second half reuses the fixture, so the failure starts from a state that already says
  // deletionSuccess.
  l.remove->answers = {std::unexpected(Failure(ServerFailure("DioNotFoundError")))};
  l.cubit->removeChild("a");
  l.tester.runAsync();
  EXPECT_EQ(l.cubit->state().stateEnum, LinkAccountTabStateEnum::deletionError);
  EXPECT_EQ(l.cubit->state().errorMessage, "DioNotFoundError");
  // The last event is now the one from logParentError, whose properties name the feature.
  EXPECT_EQ(l.analytics->events.back().second.at("feature_name").as_string(), "linked_account_tab");
}

}  // namespace
}  // namespace linked_account_tab_cubit_test
}  // namespace plannora
