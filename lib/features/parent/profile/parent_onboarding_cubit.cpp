/*
 * Keeps the onboarding's step, name field and profile in step with each other. The shared profile
 * notifier is the source: create() copies its first name into the field and listens, so a fetched
 * profile reaches the field by being set on the notifier. Steps change through emit, while the
 * save runs as a launched task that the step does not wait for. The dependencies class at the end
 * decides who registers the cubit and who closes it.
 */
#include "lib/features/parent/profile/parent_onboarding_cubit.h"

#include <algorithm>

#include "lib/managers/analytics_service.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/service_locator.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

std::shared_ptr<ParentOnboardingCubit> ParentOnboardingCubit::create(Deps deps) {
  auto cubit = std::make_shared<ParentOnboardingCubit>(std::move(deps));
  ParentOnboardingCubit* self = cubit.get();
  // Filled by hand once, since the listener added below reports later changes and not the value
  // already there.
  self->fillFromProfile();
  // Removed in close(), before the cubit can go.
  if (self->deps_.profile) self->profileListener_ = self->deps_.profile->addListener([self] { self->fillFromProfile(); });
  if (self->deps_.analytics) self->deps_.analytics->logAppEvent("parent_signup_started");
  // An empty id stands for "no account yet". The listener is already in place here, so the fetched
  // profile finds it.
  if (self->deps_.profile && self->deps_.loadProfile && self->deps_.profile->value().id.empty())
    self->launch("parent onboarding: load profile", self->fetchProfile());
  return cubit;
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ParentOnboardingCubit::fetchProfile() {
  const NoParams none;
  auto request = deps_.loadProfile->call(none);
  const Result<ProfileResponseModel> answer = co_await std::move(request);
  // A profile that arrived meanwhile, or a failed fetch, leaves the field as it is.
  if (isClosed() || !answer || !deps_.profile->value().id.empty()) co_return;
  // Setting the shared value runs the listener, which fills the field; the rest of the app sees
  // the same profile.
  deps_.profile->setValue(answer->data.userInfo);
}

void ParentOnboardingCubit::fillFromProfile() {
  // Replaces whatever the field holds, typed text included, on each profile change.
  if (deps_.profile) firstNameController.setText(deps_.profile->value().firstName);
}

void ParentOnboardingCubit::onNextStep() {
  // Clamped to the last step: with two steps, 1 becomes 2 and 2 stays 2.
  emit({.currentStep = std::min(state().currentStep + 1, state().totalSteps), .totalSteps = state().totalSteps});
}

void ParentOnboardingCubit::onPreviousStep() {
  // The lower bound is 1, as steps count from one.
  emit({.currentStep = std::max(state().currentStep - 1, 1), .totalSteps = state().totalSteps});
}

void ParentOnboardingCubit::saveName() {
  if (!deps_.updateProfile) return;
  // Without a shared profile, the picture and last name sent are those of the empty user.
  const UserModel user = deps_.profile ? deps_.profile->value() : UserModel::empty;
  launch("parent onboarding: save name", sendName({.picture = user.picture,
                                                   .firstName = trimmedText(firstNameController.text()),
                                                   .lastName = user.lastName}));
}

// The answer is not looked at: a name that did not save leaves the flow going on.
Task<void> ParentOnboardingCubit::sendName(ProfileUpdateParams params) {
  auto sending = deps_.updateProfile->call(params);
  co_await std::move(sending);
}

void ParentOnboardingCubit::close() {
  // The listener id exists only if a profile was given, so the pointer needs no check of its own.
  if (profileListener_) deps_.profile->removeListener(*profileListener_);
  profileListener_.reset();
  Cubit::close();
}

void ParentOnboardingDependencies::dependencies(const std::optional<std::string>&) {
  // Remembers whether this scope did the registering; a cubit that was there before stays in place
  // on dispose.
  owner_ = !sl().isRegistered<ParentOnboardingCubit>();
  if (!owner_) return;
  // The factory may run long after this call, so it shares the weak slot instead of capturing the
  // scope itself.
  std::shared_ptr<std::weak_ptr<ParentOnboardingCubit>> made = made_;
  sl().registerLazySingleton<ParentOnboardingCubit>([made] {
    // A registered use case is preferred; otherwise one is built over the global repository, and
    // with neither the cubit goes without saving.
    std::shared_ptr<ProfileInfoUpdateUseCase> update = sl().getIfRegistered<ProfileInfoUpdateUseCase>();
    if (!update && sl().isRegistered<IGlobalRepository>())
      update = std::make_shared<ProfileInfoUpdateUseCase>(sl().get<IGlobalRepository>());
    std::shared_ptr<ProfileInfoUseCase> load = sl().getIfRegistered<ProfileInfoUseCase>();
    if (!load && sl().isRegistered<IGlobalRepository>()) load = std::make_shared<ProfileInfoUseCase>(sl().get<IGlobalRepository>());
    auto cubit = ParentOnboardingCubit::create(
        {.profile = sl().getIfRegistered<UserDataModelNotifier>(), .updateProfile = update, .loadProfile = load, .analytics = sl().getIfRegistered<IAnalyticsService>()});
    *made = cubit;
    return cubit;
  });
}

void ParentOnboardingDependencies::dispose(const std::optional<std::string>&) {
  if (!owner_) return;
  owner_ = false;
  // A cubit never asked for is not made just to be closed.
  if (auto cubit = made_->lock()) cubit->close();
  if (sl().isRegistered<ParentOnboardingCubit>()) sl().unregister<ParentOnboardingCubit>();
}

}  // namespace plannora
