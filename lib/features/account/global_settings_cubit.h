#pragma once
// GlobalSettingsCubit: the settings hub. It follows the settings notifier for its whole life
// (globalSettingsModel is always the app's current settings) and carries the dark-mode switch.
//
//   onDarkModeChanged(isDark)  the app's theme changes at once (applyTheme: the app state and
//                              the stored choice), then updateTheme saves it on the backend
//   updateTheme(isDark)  loading; PATCH "/setting" {"dark_mode": "ON" | "OFF"}; success -> the
//                        answer into the settings notifier, loaded; failure -> error with the
//                        message (the local theme stays switched)
//
// Lifetime: registered by GlobalSettingsScreenDependencies while its route is shown; close()
// stops following the notifier. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/services/global_params.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class GlobalSettingsStateEnum { initial, loading, loaded, error };

struct GlobalSettingsState {
  GlobalSettingsData globalSettingsModel = GlobalSettingsData::makeEmpty();
  std::string message;
  GlobalSettingsStateEnum stateEnum = GlobalSettingsStateEnum::initial;
  bool operator==(const GlobalSettingsState&) const = default;
};

class GlobalSettingsCubit final : public Cubit<GlobalSettingsState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<SettingsScreenResponseModel, UpdateThemeParams>> updateTheme;
    std::shared_ptr<SettingsDataNotifier> settings;
    std::function<void()> chatWithSupport;
    // Switches the app's theme and stores the choice on the device.
    std::function<void(bool isDark)> applyTheme;
  };
  static std::shared_ptr<GlobalSettingsCubit> create(Deps deps);
  explicit GlobalSettingsCubit(Deps deps);

  void onDarkModeChanged(bool isDark);
  void updateTheme(bool isDark);
  void chatWithSupport();
  void close() override;

 private:
  Task<void> saveTheme(UpdateThemeParams params);
  Deps deps_;
  std::optional<ListenerId> listener_;
};

}  // namespace plannora
