#pragma once
// AppCubit: the app-wide state above the router: the selected theme, the pending deep link and
// the user type; it also loads the user's settings and subjects into the app-wide notifiers.
//
// Events (methods): initDeepLinkListener, initInitialThemeState (the stored theme),
// onThemeChanged (emit, then hand the theme to the home-screen widgets), onResetDeepLinkData,
// onGetUserSettingsDataGlobal (fetch; a theme that came back is applied), onGetUserSubjectsDataGlobal,
// onSetUserType. resolveThemeBeforeLanding() fetches the settings after a sign-in and waits (at
// most 3 seconds) until a changed theme is applied. Failed fetches leave the notifiers as they were.
// loadSettingsBeforeLanding(limit) is the same for a session restored at launch (no sign-in ran,
// so nothing else loads the settings): the splash screen awaits it before the first signed-in
// screen reads the settings, but never longer than `limit`; a slower answer still lands in the
// notifiers when it comes. It is the only settings fetch of such a launch, so no later answer
// replaces settings a screen has already read and changed.
// Absent collaborators (a screen tested on its own) are skipped: no use case, no fetch.
//
// Lifetime: made once by the registrations and kept for the process. Threading: UI loop only.
//
// Example:
//   auto app = sl().get<AppCubit>();
//   app->initInitialThemeState();
//   co_await app->resolveThemeBeforeLanding();
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/design/plannora_theme_enum.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/enums/user_types.h"
#include "lib/model/records/deep_link_data.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/subject_model.h"
#include "lib/network/one_shot.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/cubit.h"

namespace plannora {

struct AppState {
  PlannoraThemeEnum selectedTheme = PlannoraThemeEnum::light;
  DeepLinkData deepLinkData = DeepLinkData::empty;
  UserTypes userType = UserTypes::student;

  struct Changes {
    std::optional<PlannoraThemeEnum> selectedTheme;
    std::optional<DeepLinkData> deepLinkData;
    std::optional<UserTypes> userType;
  };
  AppState copyWith(const Changes& c) const;
  bool operator==(const AppState&) const = default;
};

class AppCubit final : public Cubit<AppState> {
 public:
  struct Deps {
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::function<void()> listenToDeepLink;  // IDeepLinkManager::listenToDeepLink
    std::shared_ptr<IUseCase<SettingsScreenResponseModel, NoParams>> getUserSettingsData;
    std::shared_ptr<SettingsDataNotifier> settingsData;
    std::shared_ptr<PersonalizedSettingsNotifier> personalizedSettings;
    std::shared_ptr<IUseCase<void, std::string>> setUserPreferDate;
    std::shared_ptr<IUseCase<void, std::string>> setUserPreferTime;
    std::shared_ptr<UsersSubjectsListNotifier> usersSubjects;
    std::shared_ptr<IUseCase<ManageSubjectResponseModel, NoParams>> getSubjectList;
    // Hands the theme's stored name to the home-screen widgets.
    std::function<void(std::string)> pushWidgetTheme;
  };

  explicit AppCubit(Deps deps) : Cubit(AppState{}), deps_(std::move(deps)) {}

  void initDeepLinkListener();
  void initInitialThemeState();
  void onThemeChanged(PlannoraThemeEnum theme);
  void onResetDeepLinkData();
  void onGetUserSettingsDataGlobal();
  void onGetUserSubjectsDataGlobal();
  void onSetUserType(UserTypes type);
  Task<void> resolveThemeBeforeLanding();
  Task<void> loadSettingsBeforeLanding(std::chrono::milliseconds limit);

 private:
  // The settings' theme, after the settings went into the notifiers; none when the fetch failed.
  Task<std::optional<PlannoraThemeEnum>> fetchSettingsData();
  Task<void> getUserSettingsDataGlobal();
  Task<void> getUserSubjectsDataGlobal();
  Task<void> settleSettings(std::shared_ptr<OneShot<bool>> done);

  Deps deps_;
};

}  // namespace plannora
