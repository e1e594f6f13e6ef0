/*
 * Keeps the state of a guided tour and answers which part of it may show. The user notifier
 * switches the tour on, the stored step says where it was left, and onUpdateTutorialState() and
 * onFinished() move it from there; the is...Show() checks only read the resulting state. onInit()
 * starts both inputs, which may arrive in either order because they set different fields. The
 * listener captures this, so it has to be removed before the cubit goes.
 */
#include "lib/shell/app_tutorial_cubit.h"

namespace plannora {

AppTutorialState AppTutorialState::copyWith(const Changes& c) const {
  AppTutorialState s = *this;
  if (c.selectedSection) s.selectedSection = *c.selectedSection;
  if (c.tutorialLastAction) s.tutorialLastAction = *c.tutorialLastAction;
  if (c.nextAction) s.nextAction = *c.nextAction;
  if (c.isCreateTutorialSkip) s.isCreateTutorialSkip = *c.isCreateTutorialSkip;
  if (c.tutorialState) s.tutorialState = *c.tutorialState;
  if (c.isLoginFlowEnable) s.isLoginFlowEnable = *c.isLoginFlowEnable;
  return s;
}

// The three use cases are called without a null check and must be set; userData may be null, and
// no user changes are then followed.
AppTutorialCubit::AppTutorialCubit(std::shared_ptr<IUseCase<AppTutorialLastActionModel, NoParams>> getAppTutorial,
                                   std::shared_ptr<IUseCase<void, AppTutorialLastActionModel>> setAppTutorial,
                                   std::shared_ptr<IUseCase<UpdateProfileResponseModel, UpdateUserLoginFlowParams>> updateUserLoginFlow,
                                   std::shared_ptr<UserDataModelNotifier> userData)
    : Cubit(AppTutorialState{}), getAppTutorial_(std::move(getAppTutorial)),
      setAppTutorial_(std::move(setAppTutorial)), updateUserLoginFlow_(std::move(updateUserLoginFlow)),
      userData_(std::move(userData)) {}

// A second call adds no second listener while one is registered, but it does read the stored step
// again.
void AppTutorialCubit::onInit() {
  if (userData_ && !listener_) {
    // Removed in stopListening()/close(); the notifier outlives the cubit (app-wide).
    listener_ = userData_->addListener([this] { onUserChanged(); });
    // A holder made after the profile arrived (a tab host built again) hears no change: the
    // user it already has starts the tour all the same.
    if (!userData_->value().loginFlow) onUserChanged();
  }
  launch("read tutorial step", readLastAction());
}

void AppTutorialCubit::onUserChanged() {
  const UserModel& user = userData_->value();
  if (user == UserModel::empty) return;
  if (!user.loginFlow) {
    // The two flags have opposite senses: loginFlow false on the user means the tour is still due,
    // so isLoginFlowEnable becomes true. Listening goes on until a user with loginFlow true
    // arrives.
    emit(state().copyWith({.tutorialState = TutorialStateEnum::startTutorial, .isLoginFlowEnable = true}));
  } else {
    stopListening();
  }
}

// Clearing the id makes a repeated call do nothing, so close() may follow a stop from
// onUserChanged().
void AppTutorialCubit::stopListening() {
  if (listener_ && userData_) userData_->removeListener(*listener_);
  listener_.reset();
}

Task<void> AppTutorialCubit::readLastAction() {
  NoParams none;
  Result<AppTutorialLastActionModel> stored = co_await getAppTutorial_->call(none);
  // The tour was moved on since this holder was made (the tab host answers the first state at
  // once, and a tab host built again reads again): what it holds is newer than the stored step,
  // which may be read before the move's own write lands.
  if (!stored || moves_ > 0) co_return;
  emit(state().copyWith({.selectedSection = AppTutorialSectionEnum::homeFirstTutorial,
                         .tutorialLastAction = stored->step}));
}

void AppTutorialCubit::onUpdateTutorialState(std::optional<AppTutorialLastActionEnum> lastAction, std::optional<AppTutorialLastActionEnum> nextAction,
                                             std::optional<AppTutorialSectionEnum> section) {
  // Counted before anything is launched, so a read still under way sees it: a read begun at 0
  // finds 1 and drops its stored step.
  ++moves_;
  if (lastAction) {
    launch("store tutorial step", storeThenEmit(*lastAction, nextAction, section));
  } else {
    emit(state().copyWith({.selectedSection = section, .nextAction = nextAction}));
  }
}

Task<void> AppTutorialCubit::storeThenEmit(AppTutorialLastActionEnum lastAction, std::optional<AppTutorialLastActionEnum> nextAction,
                                           std::optional<AppTutorialSectionEnum> section) {
  AppTutorialLastActionModel model{.step = lastAction};
  Result<void> stored = co_await setAppTutorial_->call(model);
  (void)stored;  // the tour goes on even when the step could not be kept
  // state() is read after the await, so changes emitted during the write survive in the fields not
  // set here.
  emit(state().copyWith({.selectedSection = section, .tutorialLastAction = lastAction, .nextAction = nextAction}));
}

// Both coroutines take their use case as a parameter, so their bodies do not touch the cubit. The
// emit below waits for neither and their results are ignored: the tour ends on screen even if a
// write fails.
void AppTutorialCubit::onFinished() {
  launch("store tutorial completed", [](std::shared_ptr<IUseCase<void, AppTutorialLastActionModel>> set) -> Task<void> {
    AppTutorialLastActionModel model{.step = AppTutorialLastActionEnum::completed};
    Result<void> ignored = co_await set->call(model);
    (void)ignored;
  }(setAppTutorial_));
  launch("login flow done", [](std::shared_ptr<IUseCase<UpdateProfileResponseModel, UpdateUserLoginFlowParams>> update) -> Task<void> {
    UpdateUserLoginFlowParams params{.loginFlow = true};
    auto ignored = co_await update->call(params);
    (void)ignored;
  }(updateUserLoginFlow_));
  ++moves_;
  // Switching isLoginFlowEnable off makes every check below false, whatever the step.
  emit(state().copyWith({.selectedSection = AppTutorialSectionEnum::none,
                         .tutorialLastAction = AppTutorialLastActionEnum::completed,
                         .nextAction = AppTutorialLastActionEnum::completed,
                         .isCreateTutorialSkip = true,
                         .isLoginFlowEnable = false}));
}

// This check and the next three compare tutorialLastAction with different values, so at most one
// of the four is true for a state.
bool AppTutorialCubit::isOnboardingShow() const {
  return state().isLoginFlowEnable && state().tutorialLastAction == AppTutorialLastActionEnum::none;
}
bool AppTutorialCubit::isHomeTutorialShow() const {
  return state().isLoginFlowEnable && state().tutorialLastAction == AppTutorialLastActionEnum::initialOnboarding;
}
bool AppTutorialCubit::isCreateTaskShow() const {
  return state().isLoginFlowEnable && state().tutorialLastAction == AppTutorialLastActionEnum::inTutorialState;
}
bool AppTutorialCubit::isScanScheduleTutorialShow() const {
  return state().isLoginFlowEnable && state().tutorialLastAction == AppTutorialLastActionEnum::homeTutorial;
}
// Depends on nextAction, so it can hold together with one of the four checks above.
bool AppTutorialCubit::isCreateTutorialShow() const {
  return state().isLoginFlowEnable && state().nextAction == AppTutorialLastActionEnum::createTutorial &&
         state().tutorialLastAction != AppTutorialLastActionEnum::classesScreen;
}
bool AppTutorialCubit::isGeneralTutorialShow() const {
  return state().isLoginFlowEnable && state().nextAction == AppTutorialLastActionEnum::generalTutorial;
}
bool AppTutorialCubit::isGeneralSectionEnable(AppTutorialSectionEnum section) const {
  return isGeneralTutorialShow() && state().selectedSection == section;
}

// The listener goes first, so a user change cannot reach emit() after the base class has closed.
void AppTutorialCubit::close() {
  stopListening();
  Cubit::close();
}

}  // namespace plannora
