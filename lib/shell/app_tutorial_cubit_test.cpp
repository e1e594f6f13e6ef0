// The first-run tour: it starts for a user still in the sign-up flow, remembers its step, and
// finishing it turns every question off at once and stores "completed".
#include "lib/shell/app_tutorial_cubit.h"

#include <gtest/gtest.h>

#include "lib/shell/shell_stores_testing.h"

namespace plannora {
namespace app_tutorial_cubit_test {
namespace {

using testing::ShellStores;

// Stands behind the three fake use cases below, which hold a reference to one instance: a test
// seeds `step` before onInit() and reads the recorded calls afterwards. An empty optional makes
// the read fail, whereas the enumerator AppTutorialLastActionEnum::none is a step that reads
// successfully.
struct StoredStep {
  std::optional<AppTutorialLastActionEnum> step = AppTutorialLastActionEnum::none;  // none: reading fails
  std::vector<AppTutorialLastActionEnum> writes;
  std::vector<bool> loginFlows;
};

// Looks at `step` when the call runs, so it returns what SetStep stored last.
class GetStep final : public IUseCase<AppTutorialLastActionModel, NoParams> {
 public:
  explicit GetStep(StoredStep& s) : s_(s) {}
  Task<Result<AppTutorialLastActionModel>> call(NoParams) override {
    if (!s_.step) co_return std::unexpected(CacheFailure("unreadable"));
    co_return AppTutorialLastActionModel{.step = *s_.step};
  }
  StoredStep& s_;
};
class SetStep final : public IUseCase<void, AppTutorialLastActionModel> {
 public:
  explicit SetStep(StoredStep& s) : s_(s) {}
  Task<Result<void>> call(AppTutorialLastActionModel m) override {
    // The list keeps the history of writes, while `step` holds the latest one for the next read.
    s_.writes.push_back(m.step);
    s_.step = m.step;
    co_return Result<void>{};
  }
  StoredStep& s_;
};
// Records the flag and answers with a default response. It does not touch the user notifier, so
// finishing the tour causes no user change in these tests.
class SetLoginFlow final : public IUseCase<UpdateProfileResponseModel, UpdateUserLoginFlowParams> {
 public:
  explicit SetLoginFlow(StoredStep& s) : s_(s) {}
  Task<Result<UpdateProfileResponseModel>> call(UpdateUserLoginFlowParams p) override {
    s_.loginFlows.push_back(p.loginFlow);
    co_return UpdateProfileResponseModel{};
  }
  StoredStep& s_;
};

// Member order matters: the fakes inside `cubit` refer to `stored`, so `stored` is built before
// the cubit and destroyed after it.
struct Tour {
  ShellStores stores;
  StoredStep stored;
  std::shared_ptr<UserDataModelNotifier> user = std::make_shared<UserDataModelNotifier>();
  std::shared_ptr<AppTutorialCubit> cubit = std::make_shared<AppTutorialCubit>(
      std::make_shared<GetStep>(stored), std::make_shared<SetStep>(stored), std::make_shared<SetLoginFlow>(stored), user);
  // Closes the cubit while the stores, the stored step and the user notifier still exist, since
  // members are destroyed only after this body.
  ~Tour() { cubit->close(); }
  // Runs the queued work of the cubit's tasks. State that depends on reading or storing a step is
  // checked after this call.
  void settle() { stores.manual->runUntilIdle(); }
};

UserModel userWithLoginFlow(bool loginFlow) {
  UserModel u;
  u.id = "u1";
  u.loginFlow = loginFlow;
  return u;
}

TEST(AppTutorialCubit, StartsForAUserStillInTheSignUpFlowOnly) {
  Tour tour;
  tour.cubit->onInit();
  tour.settle();
  // Reading the stored step `none` selects the first home section, yet the tour itself has not
  // started because no user has arrived.
  EXPECT_EQ(tour.cubit->state().selectedSection, AppTutorialSectionEnum::homeFirstTutorial);
  EXPECT_EQ(tour.cubit->state().tutorialState, TutorialStateEnum::none);

  tour.user->setValue(userWithLoginFlow(true));  // finished sign-up: never starts, and stops listening
  EXPECT_EQ(tour.cubit->state().tutorialState, TutorialStateEnum::none);
  tour.user->setValue(userWithLoginFlow(false));
  EXPECT_EQ(tour.cubit->state().tutorialState, TutorialStateEnum::none);

  // A new tour is needed because the first one stopped listening when it saw the finished user.
  Tour fresh;
  fresh.cubit->onInit();
  fresh.user->setValue(userWithLoginFlow(false));
  // Checked without settle(): the user change must start the tour synchronously, not through the
  // loop.
  EXPECT_EQ(fresh.cubit->state().tutorialState, TutorialStateEnum::startTutorial);
  EXPECT_TRUE(fresh.cubit->state().isLoginFlowEnable);
}

// A holder made after the profile arrived (a tab host built again) hears no change of the user.
TEST(AppTutorialCubit, AUserAlreadyThereStartsItToo) {
  for (bool loginFlow : {false, true}) {
    SCOPED_TRACE(loginFlow ? "finished sign-up" : "in the sign-up flow");
    Tour tour;
    // The value is set before onInit(), so no notification follows and the cubit has to look at
    // the current user itself.
    tour.user->setValue(userWithLoginFlow(loginFlow));
    tour.cubit->onInit();
    tour.settle();
    EXPECT_EQ(tour.cubit->state().tutorialState, loginFlow ? TutorialStateEnum::none : TutorialStateEnum::startTutorial);
  }
}

// Each stored step turns on at most one of the four questions: `none` asks for onboarding,
// `initialOnboarding` for the home tour, and `completed` for nothing.
TEST(AppTutorialCubit, QueriesFollowTheStoredStep) {
  struct Case {
    AppTutorialLastActionEnum stored;
    bool onboarding, home, createTask, scan;
  };
  const Case cases[] = {
      {AppTutorialLastActionEnum::none, true, false, false, false},
      {AppTutorialLastActionEnum::initialOnboarding, false, true, false, false},
      {AppTutorialLastActionEnum::inTutorialState, false, false, true, false},
      {AppTutorialLastActionEnum::homeTutorial, false, false, false, true},
      {AppTutorialLastActionEnum::completed, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stored));
    Tour tour;
    tour.stored.step = c.stored;
    tour.cubit->onInit();
    tour.settle();
    EXPECT_EQ(tour.cubit->isOnboardingShow(), c.onboarding);
    EXPECT_EQ(tour.cubit->isHomeTutorialShow(), c.home);
    EXPECT_EQ(tour.cubit->isCreateTaskShow(), c.createTask);
    EXPECT_EQ(tour.cubit->isScanScheduleTutorialShow(), c.scan);
  }
}

TEST(AppTutorialCubit, AnUnreadableStepLeavesTheInitialState) {
  Tour tour;
  // Empties the optional, so GetStep answers with a CacheFailure.
  tour.stored.step.reset();
  tour.cubit->onInit();
  tour.settle();
  // A successful read of `none` would have selected homeFirstTutorial, so equality with the
  // default state shows that the failed read emitted nothing lasting.
  EXPECT_EQ(tour.cubit->state(), AppTutorialState{});
}

TEST(AppTutorialCubit, UpdatesStoreTheStepThenEmitAndFinishingTurnsEverythingOff) {
  Tour tour;
  tour.cubit->onInit();
  tour.settle();
  tour.cubit->onUpdateTutorialState(AppTutorialLastActionEnum::tasksScreen, AppTutorialLastActionEnum::generalTutorial, AppTutorialSectionEnum::dayTimeDate);
  tour.settle();
  EXPECT_EQ(tour.stored.writes, std::vector<AppTutorialLastActionEnum>{AppTutorialLastActionEnum::tasksScreen});
  EXPECT_TRUE(tour.cubit->isGeneralTutorialShow());
  EXPECT_TRUE(tour.cubit->isGeneralSectionEnable(AppTutorialSectionEnum::dayTimeDate));
  // The general tour is on, but only for the section passed in the update.
  EXPECT_FALSE(tour.cubit->isGeneralSectionEnable(AppTutorialSectionEnum::schedule));

  tour.cubit->onUpdateTutorialState(AppTutorialLastActionEnum::homeTutorial, AppTutorialLastActionEnum::createTutorial, AppTutorialSectionEnum::none);
  tour.settle();
  EXPECT_TRUE(tour.cubit->isCreateTutorialShow());
  // The next action is createTutorial as before; only the last action differs, so that alone must
  // turn the question off.
  tour.cubit->onUpdateTutorialState(AppTutorialLastActionEnum::classesScreen, AppTutorialLastActionEnum::createTutorial, AppTutorialSectionEnum::none);
  tour.settle();
  EXPECT_FALSE(tour.cubit->isCreateTutorialShow());  // not after the classes screen

  tour.cubit->onFinished();
  // Every question is off at once, before the writes complete.
  EXPECT_FALSE(tour.cubit->isOnboardingShow());
  EXPECT_FALSE(tour.cubit->isCreateTutorialShow());
  EXPECT_FALSE(tour.cubit->isGeneralTutorialShow());
  EXPECT_TRUE(tour.cubit->state().isCreateTutorialSkip);
  tour.settle();
  // After settling, both writes have arrived: the step for the preferences and one login flow flag
  // of true for the profile.
  EXPECT_EQ(tour.stored.step, AppTutorialLastActionEnum::completed);
  EXPECT_EQ(tour.stored.loginFlows, std::vector<bool>{true});
}

}  // namespace
}  // namespace app_tutorial_cubit_test
}  // namespace plannora
