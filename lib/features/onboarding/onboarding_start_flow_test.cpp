// The first onboarding choices, every branch against recorded hooks: which route opens, which
// toast shows, which events are logged, whether a guest session is asked for.
#include "lib/features/onboarding/onboarding_start_flow.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/delay.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace onboarding_start_flow_test {
namespace {

// Stands in for the screens by writing down each hook call. The hooks capture this, so a Recorder
// must stay where it is and outlive the flow that uses it.
struct Recorder {
  UserTypes type = UserTypes::student;
  std::vector<std::string> roles;  // what the guest session was asked for
  std::vector<std::string> routes, toasts, events;
  // Success unless a test sets it, since a default-built Result<void> holds no error.
  Result<void> answer;
  int redraws = 0;
  std::optional<Duration> wait;  // the guest request takes this long on the manual clock

  OnboardingStartHooks hooks() {
    return {.setUserType = [this](UserTypes t) { type = t; },
            .userType = [this] { return type; },
            .ensureGuestSession = [this](std::string role) -> Task<Result<void>> {
              // Noted before the wait, so a request that is still pending already counts in roles.
              roles.push_back(role);
              if (wait) co_await delay(*wait);
              co_return answer;
            },
            .open = [this](std::string r) { routes.push_back(r); },
            .toast = [this](std::string m) { toasts.push_back(m); },
            .log = [this](std::string e, boost::json::object p) {
              std::string line = e;
              // Flattens an event to one comparable line, such as "role_selected role=student".
              // as_string() throws for other JSON types, so this suits string parameters only.
              for (const auto& [k, v] : p) line += " " + std::string(k) + "=" + std::string(v.as_string());
              events.push_back(line);
            },
            .busyChanged = [this] { ++redraws; }};
  }
};

using Strings = std::vector<std::string>;

// Runs one table row per branch, each with its own loop, recorder and flow, so nothing carries
// over between rows.
TEST(OnboardingStartFlow, EveryBranchOpensItsPage) {
  enum class Action { student, parent, returning, setMeUp };
  struct Case {
    const char* note;
    Action action;
    Result<void> guestAnswer;
    Strings routes, toasts, events, roles;
    // The recorder starts as student, so the parent row shows that the type was really changed,
    // and the returning row that it was left alone.
    UserTypes typeAfter;
  };
  const Case cases[] = {
      {"student card", Action::student, {}, {"/onboarding-new-or-returning-screen"}, {}, {"role_selected role=student"}, {},
       UserTypes::student},
      {"parent card", Action::parent, {}, {"/parent-portal-landing-screen"}, {}, {"role_selected role=parent"}, {},
       UserTypes::parent},
      {"returning: sign-in, no guest session", Action::returning, {}, {"/onboarding-sign-in-screen"}, {},
       {"user_type_selected user_type=returning"}, {}, UserTypes::student},
      {"new: guest session, grades intro", Action::setMeUp, {}, {"/onboarding-grades-intro-screen"}, {},
       {"user_type_selected user_type=new"}, {"USER"}, UserTypes::student},
      {"new, device already has an account (409)", Action::setMeUp,
       std::unexpected(ResourceAlreadyExists("conflict")), {"/onboarding-sign-in-screen"},
       {"This device already has an account. Please sign in."}, {"user_type_selected user_type=new"}, {"USER"},
       UserTypes::student},
      {"new, offline: stays with the failure's text", Action::setMeUp, std::unexpected(NetworkFailure()), {},
       {NetworkFailure().message()}, {"user_type_selected user_type=new"}, {"USER"}, UserTypes::student},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    boost::asio::io_context io;
    Recorder r;
    r.answer = c.guestAnswer;
    OnboardingStartFlow flow(r.hooks());
    switch (c.action) {
      case Action::student: flow.chooseStudent(); break;
      case Action::parent: flow.chooseParent(); break;
      case Action::returning: flow.chooseReturning(); break;
      // Only this action is a coroutine and needs the loop to finish; the others complete within
      // the call.
      case Action::setMeUp: runTask(io, flow.setMeUp()); break;
    }
    EXPECT_EQ(r.routes, c.routes);
    EXPECT_EQ(r.toasts, c.toasts);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(r.roles, c.roles);
    EXPECT_EQ(r.type, c.typeAfter);
    // Matters most for the two failing set-up rows: the flag must drop on an error too, or the
    // person could not try again.
    EXPECT_FALSE(flow.busy());
  }
}

// Sets the type directly instead of calling chooseParent(), which shows that setMeUp() asks the
// userType hook for the role at the time of the call.
TEST(OnboardingStartFlow, AParentsGuestSessionCarriesTheParentRole) {
  boost::asio::io_context io;
  Recorder r;
  r.type = UserTypes::parent;
  OnboardingStartFlow flow(r.hooks());
  runTask(io, flow.setMeUp());
  EXPECT_EQ(r.roles, Strings{"PARENT"});
}

TEST(OnboardingStartFlow, ASecondTapWhileBusySendsNoSecondRequest) {
  boost::asio::io_context io;
  // Replaces real time, so the two-second request below stays pending until the test moves the
  // clock.
  auto manual = std::make_shared<ManualClock>(io, 0);
  ScopedClockForTesting pin(manual);
  Recorder r;
  r.wait = std::chrono::seconds(2);
  OnboardingStartFlow flow(r.hooks());
  bool done = false;
  spawn(io.get_executor(), flow.setMeUp(), [&](std::exception_ptr) { done = true; });
  // Runs the first call up to its delay and returns without blocking, which leaves it suspended
  // with the busy flag set.
  io.poll();
  EXPECT_TRUE(flow.busy());
  runTask(io, flow.setMeUp());  // the second tap returns at once
  // Without the busy check the second call would have recorded its role as well, making this 2.
  EXPECT_EQ(r.roles.size(), 1u);
  // Covers exactly the wait set above; the poll that follows lets the first call resume and
  // finish.
  manual->advance(std::chrono::seconds(2));
  io.poll();
  EXPECT_TRUE(done);
  EXPECT_FALSE(flow.busy());
  EXPECT_EQ(r.routes, Strings{"/onboarding-grades-intro-screen"});
  // The ignored tap adds no redraw, because it returns before setBusy().
  EXPECT_EQ(r.redraws, 2);  // busy on, busy off
}

}  // namespace
}  // namespace onboarding_start_flow_test
}  // namespace plannora
