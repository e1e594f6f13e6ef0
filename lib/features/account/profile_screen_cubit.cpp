/*
 * Loads the profile, the app version and the launcher icon into one state and runs the sign-out.
 * Reloads can be asked for from elsewhere: once listenToRefreshProfile() has been called, setting
 * the shared refreshProfile flag to true makes this cubit clear it and load again.
 */
#include "lib/features/account/profile_screen_cubit.h"

#include "platform/core/log.h"

namespace plannora {

// Built by position, so the order must match the members of ProfileScreenState.
ProfileScreenState ProfileScreenState::copyWith(const Changes& c) const {
  return {c.loading.value_or(loading),
          c.hasError.value_or(hasError),
          c.logOutStateEnum.value_or(logOutStateEnum),
          c.errorMessage.value_or(errorMessage),
          c.appVersion.value_or(appVersion),
          c.currentAppIconPath.value_or(currentAppIconPath),
          c.data.value_or(data)};
}

std::shared_ptr<ProfileScreenCubit> ProfileScreenCubit::create(Deps deps) {
  auto cubit = std::make_shared<ProfileScreenCubit>(std::move(deps));
  if (cubit->deps_.appIcons) cubit->launch("profile: current launcher icon", cubit->loadCurrentIcon());
  return cubit;
}

// The tasks below are launched by the cubit, which cancels them on close: `this` is alive
// whenever they resume.
Task<void> ProfileScreenCubit::loadCurrentIcon() {
  std::optional<std::string> name;
  try {
    auto read = deps_.appIcons->alternateIconName();
    name = co_await std::move(read);
  } catch (const std::exception& e) {
    log::warn("the current launcher icon could not be read: {}", e.what());
    // The icon path stays as it was; a failed read is not shown as an error.
    co_return;
  }
  emit(state().copyWith({.currentAppIconPath = appIconFor(name).asset}));
}

void ProfileScreenCubit::onInit() { launch("profile: load", loadProfile()); }

Task<void> ProfileScreenCubit::loadProfile() {
  // loading is not raised again, so a reload leaves the earlier data in place until the answer
  // arrives.
  emit(state().copyWith({.hasError = false}));
  const NoParams none;
  auto request = deps_.profileInfo->call(none);
  const Result<ProfileResponseModel> profile = co_await std::move(request);
  if (!profile) {
    emit(state().copyWith({.loading = false, .hasError = true, .errorMessage = profile.error().message()}));
    co_return;
  }
  emit(state().copyWith({.loading = false, .hasError = false, .data = profile->data}));
}

void ProfileScreenCubit::getAppVersion() {
  if (deps_.appVersion) emit(state().copyWith({.appVersion = deps_.appVersion()}));
}

void ProfileScreenCubit::listenToRefreshProfile() {
  // A repeated call keeps the one listener, so a request does not load the profile twice.
  if (!deps_.refreshProfile || refreshListener_) return;
  refreshListener_ = deps_.refreshProfile->addListener([this] {
    if (!deps_.refreshProfile->value()) return;
    // Cleared before loading, so the next true is a change again. If clearing calls this listener
    // once more, the check above returns.
    deps_.refreshProfile->setValue(false);
    onInit();
  });
}

void ProfileScreenCubit::removeRefreshProfileListener() {
  if (!refreshListener_) return;
  deps_.refreshProfile->removeListener(*refreshListener_);
  refreshListener_.reset();
}

void ProfileScreenCubit::chatWithSupport() {
  if (deps_.chatWithSupport) deps_.chatWithSupport();
}

void ProfileScreenCubit::logOutUser() {
  // signOut() emits inProgress first, so a second request during the teardown ends here.
  if (state().logOutStateEnum == LogOutStateEnum::inProgress) return;
  launch("profile: sign out", signOut());
}

Task<void> ProfileScreenCubit::signOut() {
  emit(state().copyWith({.logOutStateEnum = LogOutStateEnum::inProgress, .errorMessage = ""}));
  // Kept in this frame so that it outlives the steps awaited below. Without a teardown source it
  // gets default steps.
  AccountTeardown teardown(deps_.teardown ? deps_.teardown() : AccountTeardownSteps{});
  auto steps = teardown.signOut();
  co_await std::move(steps);
  emit(state().copyWith({.logOutStateEnum = LogOutStateEnum::loggedOut, .errorMessage = ""}));
}

void ProfileScreenCubit::close() {
  // The listener captures `this`, so it must be gone before the cubit is.
  removeRefreshProfileListener();
  Cubit::close();
}

}  // namespace plannora
