// Sign-out and account deletion: the fixed order of the teardown, the sign-out-in-progress flag
// around the steps that need it, and a failing step that neither stops the rest nor leaves the
// screen in progress.
#include "lib/features/account/account_teardown.h"

#include <gtest/gtest.h>

#include "lib/features/account/delete_account_screen_cubit.h"
#include "lib/features/account/profile_screen_cubit.h"
#include "lib/network/one_shot.h"
#include "lib/network/session_state.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace account_teardown_test {
namespace {

// Every step appends its name and whether the flag was set when it ran; `failing` throws.
struct RecordedSteps {
  // One entry for each step that ran, in order, with " (flag set)" appended if the flag was on at
  // that moment.
  std::vector<std::string> calls;
  std::string failing;

  // The returned callables keep a pointer to this object, so a RecordedSteps has to outlive the
  // teardown that runs its steps.
  std::function<Task<void>()> async(std::string name) {
    return [this, name]() -> Task<void> {
      record(name);
      co_return;
    };
  }
  std::function<void()> sync(std::string name) {
    return [this, name] { record(name); };
  }
  void record(const std::string& name) {
    // The entry is added before the throw, so a failing step still shows up in calls. That is why
    // one expected order fits the passing and the failing runs alike.
    calls.push_back(name + (isLoggingOut() ? " (flag set)" : ""));
    if (name == failing) throw std::runtime_error(name + " broke");
  }
  AccountTeardownSteps steps() {
    return {.backendSignOut = async("backend sign-out"),
            .clearLocalStore = async("clear local store"),
            .resetTheme = sync("reset theme"),
            .clearFeedbackIdentity = async("clear feedback identity"),
            .resetAnalytics = async("reset analytics"),
            .resetSurveyState = async("reset survey state"),
            .resetRatingState = async("reset rating state"),
            .cancelBackgroundRefresh = sync("cancel background refresh"),
            .cancelLocalNotifications = async("cancel local notifications"),
            .clearHomeWidgets = sync("clear home widgets")};
  }
};

// The names carry no " (flag set)" suffix, so comparing against this list also checks that the
// flag was already cleared when the theme was reset and stayed cleared to the end.
const std::vector<std::string> kAfterTheStore{
    "reset theme", "clear feedback identity", "reset analytics", "reset survey state", "reset rating state",
    "cancel background refresh", "cancel local notifications", "clear home widgets"};

// The full order of a sign-out has ten entries: two that run under the flag, followed by the eight
// of kAfterTheStore.
std::vector<std::string> signOutOrder() {
  std::vector<std::string> order{"backend sign-out (flag set)", "clear local store (flag set)"};
  order.insert(order.end(), kAfterTheStore.begin(), kAfterTheStore.end());
  return order;
}

// Answers the profile request with a failure at once, so the sign-out tests need neither a network
// nor a profile.
class FakeProfileRepository : public IUseCase<ProfileResponseModel, NoParams> {
 public:
  Task<Result<ProfileResponseModel>> call(NoParams) override {
    co_return std::unexpected(Failure(ServerFailure("offline")));
  }
};

// Drives the teardown through the profile cubit, so the states the screen sees are checked
// together with the order of the steps.
TEST(AccountTeardown, SignOutRunsEveryStepInOrderEvenWhenOneFails) {
  struct Case {
    const char* failing;
  };
  // The failing steps are the first one, the one just before the flag is cleared, one from the
  // middle and the last. The last is a plain function, so both run overloads have to absorb a
  // throw.
  const Case cases[] = {{""}, {"backend sign-out"}, {"clear local store"}, {"reset analytics"}, {"clear home widgets"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("failing: ") + c.failing);
    ui::WidgetTester tester;
    RecordedSteps recorded{.failing = c.failing};
    // The teardown callback refers to the local recorder, which is declared before the cubit and
    // therefore destroyed after it.
    auto cubit = ProfileScreenCubit::create(
        {.profileInfo = std::make_shared<FakeProfileRepository>(), .teardown = [&] { return recorded.steps(); }});
    std::vector<LogOutStateEnum> seen;
    // Listening starts before logOutUser so that the inProgress state is caught as well. Each
    // state that arrives adds an entry, so the two-entry list expected below also rules out a
    // repeated or additional state.
    auto subscription = cubit->stream().listen([&](const ProfileScreenState& s) { seen.push_back(s.logOutStateEnum); });
    cubit->logOutUser();
    tester.runAsync();
    // When "clear local store" throws, "reset theme" must still appear without the suffix: a
    // failed store step doesn't keep the flag on.
    EXPECT_EQ(recorded.calls, signOutOrder());
    EXPECT_EQ(seen, (std::vector<LogOutStateEnum>{LogOutStateEnum::inProgress, LogOutStateEnum::loggedOut}));
    EXPECT_FALSE(isLoggingOut());
    cubit->close();
  }
}

// Closes the cubit while the backend step is suspended. The teardown never gets to clearSession,
// so clearing the flag is left to the guard's destructor.
TEST(AccountTeardown, LeavingTheScreenHalfWayClearsTheFlag) {
  ui::WidgetTester tester;
  // The backend step waits on this until the test sets it, which holds the sign-out at a known
  // point. It is shared because both the step and the test use it.
  auto held = std::make_shared<OneShot<bool>>();
  AccountTeardownSteps steps{.backendSignOut = [held]() -> Task<void> {
    auto wait = held->wait();
    co_await std::move(wait);
  }};
  auto cubit = ProfileScreenCubit::create(
      {.profileInfo = std::make_shared<FakeProfileRepository>(), .teardown = [&] { return steps; }});
  cubit->logOutUser();
  // Runs the sign-out up to the wait on held, where the guard already exists and no later step has
  // begun.
  tester.runAsync();
  EXPECT_TRUE(isLoggingOut()) << "set while the backend sign-out runs";
  cubit->close();
  // The frame goes once the step it waits on ends; none of the later steps runs.
  held->set(true);
  // Lets the cancelled coroutine unwind, which destroys its SignOutInProgress. The state checked
  // afterwards is still inProgress because the coroutine ended before it could report loggedOut.
  tester.runAsync();
  EXPECT_FALSE(isLoggingOut());
  EXPECT_EQ(cubit->state().logOutStateEnum, LogOutStateEnum::inProgress);
}

class ScriptedDeletion : public IUseCase<bool, DeleteAccountRequestParams> {
 public:
  // While this is empty the deletion succeeds; once set, each call is answered with a copy of it.
  std::optional<Failure> failure;
  std::vector<std::string> requests;
  Task<Result<bool>> call(DeleteAccountRequestParams params) override {
    // The flag is noted when the request is made, which lets a test prove that it was set before
    // the backend was asked and not only for the teardown that follows.
    requests.push_back(params.email + (isLoggingOut() ? " (flag set)" : ""));
    if (failure) co_return std::unexpected(*failure);
    co_return true;
  }
};

// The deletion's form: the cubit validates through its form key, so the e-mail field is mounted.
struct DeletionForm {
  ui::WidgetTester tester;
  std::shared_ptr<DeleteAccountScreenCubit> cubit;
  explicit DeletionForm(std::shared_ptr<DeleteAccountScreenCubit> c) : cubit(std::move(c)) {
    // Mounting a Form under the cubit's key gives the key a form state to validate. Its child is a
    // bare box, so the tests write the address straight into emailController.
    tester.pumpWidget(ui::Form{.key = cubit->formKey, .child = ui::SizedBox{}});
  }
};

TEST(AccountDeletion, ASuccessEndsTheSessionLikeASignOutWithoutTheBackendSignOut) {
  RecordedSteps recorded;
  auto deletion = std::make_shared<ScriptedDeletion>();
  DeletionForm form(std::make_shared<DeleteAccountScreenCubit>(
      DeleteAccountScreenCubit::Deps{.deleteAccount = deletion, .teardown = [&] { return recorded.steps(); }}));
  form.cubit->emailController.setText("me@school.edu");
  form.cubit->onDeleteSubmit();
  form.tester.runAsync();
  // A single entry with the suffix shows that one request was sent and that the flag was already
  // on at that time.
  EXPECT_EQ(deletion->requests, std::vector<std::string>{"me@school.edu (flag set)"});
  // This is signOutOrder() without its first entry, nine steps in all. The store is still cleared
  // under the flag and the other eight run without it.
  std::vector<std::string> order{"clear local store (flag set)"};
  order.insert(order.end(), kAfterTheStore.begin(), kAfterTheStore.end());
  EXPECT_EQ(recorded.calls, order) << "no backend sign-out; survey and rating state reset too";
  EXPECT_EQ(form.cubit->state(), (DeleteAccountScreenState{"User deleted successfully.", DeleteAccountScreenStateEnum::success}));
  EXPECT_FALSE(isLoggingOut());
  form.cubit->close();
}

// A refusal must not touch the session: no teardown step may run, the backend's message reaches
// the state unchanged, and the flag set for the request is off again.
TEST(AccountDeletion, ARefusedDeletionKeepsEverything) {
  RecordedSteps recorded;
  auto deletion = std::make_shared<ScriptedDeletion>();
  deletion->failure = ServerFailure("E-mail does not match this account");
  DeletionForm form(std::make_shared<DeleteAccountScreenCubit>(
      DeleteAccountScreenCubit::Deps{.deleteAccount = deletion, .teardown = [&] { return recorded.steps(); }}));
  form.cubit->emailController.setText("other@school.edu");
  form.cubit->onDeleteSubmit();
  form.tester.runAsync();
  // An empty list means that not even the local store was cleared, so the user stays signed in
  // after a refusal.
  EXPECT_TRUE(recorded.calls.empty());
  EXPECT_EQ(form.cubit->state(),
            (DeleteAccountScreenState{"E-mail does not match this account", DeleteAccountScreenStateEnum::failed}));
  EXPECT_FALSE(isLoggingOut());
  form.cubit->close();
}

}  // namespace
}  // namespace account_teardown_test
}  // namespace plannora
