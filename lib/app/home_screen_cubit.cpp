/*
 * Drives one shared HomeScreenState from coroutines and UI callbacks, replacing it through
 * copyWith. A profile load runs request, store, notifier and hook in that order and only then
 * emits success, so a listener that sees success finds the user already published. The refresh
 * signal runs the same load and resets the signal afterwards. Both emits of the load come after an
 * isClosed() check, because the cubit may close during an await.
 */
#include "lib/app/home_screen_cubit.h"

#include "platform/core/date_time.h"
#include "platform/core/delay.h"
#include "platform/core/log.h"

namespace plannora {

// A field left unset in c keeps its current value: {.selectedIndex = 2} changes the tab and keeps
// the profile, task state and section.
HomeScreenState HomeScreenState::copyWith(const Changes& c) const {
  return {c.homeScreenTasksState.value_or(homeScreenTasksState), c.profileData.value_or(profileData),
          c.selectedIndex.value_or(selectedIndex), c.selectedSection.value_or(selectedSection)};
}

std::shared_ptr<HomeScreenCubit> HomeScreenCubit::create(Collaborators collaborators) {
  auto cubit = std::make_shared<HomeScreenCubit>(std::move(collaborators));
  if (cubit->c_.setTimezone) cubit->launch("home: send time zone", cubit->setUserTimeZone());
  return cubit;
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> HomeScreenCubit::setUserTimeZone() {
  constexpr int kMaxRetries = 3;
  for (int retry = 0;; ++retry) {
    const NoParams none;
    auto request = c_.setTimezone->call(none);
    auto sent = co_await std::move(request);
    // retry starts at 0, so the fourth request runs with retry == 3 and ends the loop whatever its
    // answer.
    if (sent || retry >= kMaxRetries || isClosed()) co_return;
    auto wait = delay(std::chrono::seconds(retry + 1));
    co_await std::move(wait);
  }
}

void HomeScreenCubit::runTasks() { getUserProfileData(); }

void HomeScreenCubit::getUserProfileData() { launch("home: load profile", loadProfile()); }

Task<void> HomeScreenCubit::loadProfile() {
  const NoParams none;
  auto request = c_.profileInfo->call(none);
  auto profile = co_await std::move(request);
  if (isClosed()) co_return;
  if (!profile) {
    // Only the task state changes, so a failed reload keeps the profile loaded before.
    emit(state().copyWith({.homeScreenTasksState = HomeScreenTasksState::failed}));
    co_return;
  }
  const ProfileData data = profile->data;
  log::debug("profile loaded: {} {}", data.userInfo.firstName, data.userInfo.lastName);
  if (c_.setUserInfo) {
    UserModel user = data.userInfo;
    auto store = c_.setUserInfo->call(user);
    co_await std::move(store);
  }
  if (c_.userDataModelNotifier) c_.userDataModelNotifier->setValue(data.userInfo);
  if (c_.onProfileLoaded) {
    auto step = c_.onProfileLoaded(data.userInfo);
    co_await std::move(step);
  }
  if (isClosed()) co_return;
  emit(state().copyWith({.homeScreenTasksState = HomeScreenTasksState::success, .profileData = data}));
}

void HomeScreenCubit::listenToRefreshModel() {
  // A second listener would overwrite the stored id, and the first could then no longer be
  // removed.
  if (!c_.refreshNotifyModel || refreshListener_) return;
  refreshListener_ = c_.refreshNotifyModel->addListener([this] { onRefresh(); });
}

void HomeScreenCubit::removeRefreshListener() {
  if (!refreshListener_) return;
  c_.refreshNotifyModel->removeListener(*refreshListener_);
  refreshListener_.reset();
}

void HomeScreenCubit::onRefresh() {
  switch (c_.refreshNotifyModel->value()) {
    case RefreshModes::settings:
      c_.refreshNotifyModel->setValue(RefreshModes::none);
      break;
    case RefreshModes::profile:
      launch("home: reload profile", reloadProfile());
      break;
    default:
      break;
  }
}

Task<void> HomeScreenCubit::reloadProfile() {
  auto load = loadProfile();
  co_await std::move(load);
  // Reached after a failed load too, so the signal does not stay on profile.
  if (!isClosed()) c_.refreshNotifyModel->setValue(RefreshModes::none);
}

void HomeScreenCubit::onTabChangeListener(int index) {
  // Read before the emit replaces it. Going from 2 to 1 both resets the lists and stamps the
  // calendar.
  const int previous = state().selectedIndex;
  if (previous == 2 && index != 2 && c_.resetListCubits) c_.resetListCubits();
  if (index == 1 && previous != 1 && c_.calendarTabActivatedNotifier)
    c_.calendarTabActivatedNotifier->setValue(DateTime::now());
  emit(state().copyWith({.selectedIndex = index}));
}

void HomeScreenCubit::onTutorialSectionChange(AppTutorialSectionEnum section) {
  emit(state().copyWith({.selectedSection = section}));
}

void HomeScreenCubit::close() {
  // The listener holds a bare this, so it must be off the shared notifier before the cubit goes
  // away.
  removeRefreshListener();
  Cubit::close();
}

}  // namespace plannora
