/*
 * Holds the app-wide state and loads the account's settings into the shared notifiers. Both
 * settings paths go through fetchSettingsData(), which fills preferences and notifiers but emits
 * nothing; its callers apply the returned theme through onThemeChanged().
 * resolveThemeBeforeLanding() bounds only its wait for the theme, while
 * loadSettingsBeforeLanding() wraps it and bounds the whole wait, fetch included.
 */
#include "lib/shell/app_cubit.h"

#include <chrono>

#include "platform/core/clock.h"

namespace plannora {

// A field left unset in Changes keeps its value, so clearing one takes an explicit value such as
// DeepLinkData::empty.
AppState AppState::copyWith(const Changes& c) const {
  AppState s = *this;
  if (c.selectedTheme) s.selectedTheme = *c.selectedTheme;
  if (c.deepLinkData) s.deepLinkData = *c.deepLinkData;
  if (c.userType) s.userType = *c.userType;
  return s;
}

void AppCubit::initDeepLinkListener() {
  if (deps_.listenToDeepLink) deps_.listenToDeepLink();
}

// Emits only; unlike onThemeChanged() it does not push to the widgets.
void AppCubit::initInitialThemeState() {
  emit(state().copyWith({.selectedTheme = getPlannoraTheme(deps_.preferences->getTheme())}));
}

void AppCubit::onThemeChanged(PlannoraThemeEnum theme) {
  emit(state().copyWith({.selectedTheme = theme}));
  if (deps_.pushWidgetTheme) deps_.pushWidgetTheme(std::string(name(theme)));
}

void AppCubit::onResetDeepLinkData() { emit(state().copyWith({.deepLinkData = DeepLinkData::empty})); }

void AppCubit::onSetUserType(UserTypes type) { emit(state().copyWith({.userType = type})); }

void AppCubit::onGetUserSettingsDataGlobal() { launch("user settings", getUserSettingsDataGlobal()); }

void AppCubit::onGetUserSubjectsDataGlobal() { launch("user subjects", getUserSubjectsDataGlobal()); }

Task<std::optional<PlannoraThemeEnum>> AppCubit::fetchSettingsData() {
  if (!deps_.getUserSettingsData) co_return std::nullopt;
  NoParams none;
  Result<SettingsScreenResponseModel> answer = co_await deps_.getUserSettingsData->call(none);
  if (!answer) co_return std::nullopt;
  const GlobalSettingsData settings = answer->data;
  std::string date(wireString(settings.dateFormat.value));
  std::string time = settings.timeFormat.key();
  if (deps_.setUserPreferDate) {
    Result<void> storedDate = co_await deps_.setUserPreferDate->call(date);
    (void)storedDate;
  }
  if (deps_.setUserPreferTime) {
    Result<void> storedTime = co_await deps_.setUserPreferTime->call(time);
    (void)storedTime;
  }
  if (deps_.personalizedSettings)
    deps_.personalizedSettings->setValue(PersonalizedSettingsNotifierModel{
      .daysOffName = settings.daysOffName,
      .taughtSessionName = settings.taughtSessionName,
      .noOfWeeks = settings.noOfWeeks.value});
  const PlannoraThemeEnum theme = getPlannoraTheme(settings.darkMode.theme);
  // Stores the name of the resolved enum value and not the server's text, before the settings
  // notifier is set.
  deps_.preferences->setTheme(std::string(name(theme)));
  if (deps_.settingsData) deps_.settingsData->setValue(settings);
  co_return theme;
}

Task<void> AppCubit::getUserSettingsDataGlobal() {
  std::optional<PlannoraThemeEnum> theme = co_await fetchSettingsData();
  if (theme) onThemeChanged(*theme);
}

Task<void> AppCubit::getUserSubjectsDataGlobal() {
  if (!deps_.getSubjectList) co_return;
  NoParams none;
  Result<ManageSubjectResponseModel> answer = co_await deps_.getSubjectList->call(none);
  if (answer && deps_.usersSubjects) deps_.usersSubjects->setValue(answer->data);
}

Task<void> AppCubit::resolveThemeBeforeLanding() {
  // Called by sign-in screens; the cubit lives for the process, so `self` only guards tests.
  const auto self = shared_from_this();
  std::optional<PlannoraThemeEnum> theme = co_await fetchSettingsData();
  // With light on light there is no change to wait for, so it returns as soon as the fetch is
  // done.
  if (!theme || *theme == state().selectedTheme) co_return;
  const PlannoraThemeEnum wanted = *theme;
  auto applied = std::make_shared<OneShot<bool>>();
  // Listening starts before onThemeChanged() emits; the other way round the change could pass
  // unseen and the wait would run the full 3 seconds.
  auto subscription = stream().listen([applied, wanted](const AppState& s) {
    if (s.selectedTheme == wanted) applied->set(true);
  });
  const TimerId timeout = clock().schedule(std::chrono::seconds(3), [applied] { applied->set(false); });
  onThemeChanged(wanted);
  Task<bool> waiting = applied->wait();
  co_await std::move(waiting);
  clock().cancel(timeout);
  subscription.cancel();
}

Task<void> AppCubit::settleSettings(std::shared_ptr<OneShot<bool>> done) {
  co_await resolveThemeBeforeLanding();
  // Reached after a failed fetch too, since resolveThemeBeforeLanding() then returns early, so a
  // failure does not hold the caller until the limit.
  done->set(true);
}

Task<void> AppCubit::loadSettingsBeforeLanding(std::chrono::milliseconds limit) {
  const auto self = shared_from_this();
  auto done = std::make_shared<OneShot<bool>>();
  // The fetch belongs to this cubit (it lives for the process), so it may outlast the caller's
  // wait: the splash page that awaits it can go while the answer is still on its way.
  launch("settings before landing", settleSettings(done));
  // The limit covers the fetch and the theme wait together: with 4 seconds and an answer after
  // 3.5, the theme has 0.5 seconds left before the caller goes on.
  const TimerId timeout = clock().schedule(limit, [done] { done->set(false); });
  Task<bool> waiting = done->wait();
  co_await std::move(waiting);
  clock().cancel(timeout);
}

}  // namespace plannora
