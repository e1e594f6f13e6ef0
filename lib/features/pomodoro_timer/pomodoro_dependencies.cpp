/*
 * Wires up the service locator for the two focus timer routes. Both scopes first run
 * addSettingsServices for the shared settings chain of data source, repository and use cases, then
 * add the cubit of their own screen. Each factory looks up its collaborators through sl(), so
 * whatever it names must be registered by the time it runs. The registered_ member records what a
 * scope added, and dispose() hands that record back to be undone.
 */
#include "lib/features/pomodoro_timer/pomodoro_dependencies.h"

#include "lib/features/pomodoro_timer/pomodoro_counter_screen_cubit.h"
#include "lib/features/pomodoro_timer/pomodoro_settings_screen_cubit.h"
#include "lib/features/pomodoro_timer/services/pomodoro_audio_list.h"
#include "platform/device/app_group_store.h"
#include "platform/device/named_port.h"

namespace plannora {
namespace {

void addSettingsServices(ScopeRegistrations& registered) {
  // The notifier goes straight into sl() and not through `registered`, so undoAll() has no record
  // of it. The check lets whichever scope opens second share the instance that is already there.
  if (!sl().isRegistered<PomodoroSettingsNotifier>())
    sl().registerSingleton<PomodoroSettingsNotifier>(std::make_shared<PomodoroSettingsNotifier>());
  registered.add<IPomodoroSettingsScreenLocalDataSource>([] {
    return std::make_shared<PomodoroSettingsScreenLocalDataSourceImpl>(sl().get<ISharedPreferenceService>());
  });
  registered.add<IPomodoroSettingsScreenRepository>([] {
    return std::make_shared<PomodoroSettingsScreenRepositoryImpl>(sl().get<IPomodoroSettingsScreenLocalDataSource>());
  });
  registered.add<GetPomodoroSettingScreenUseCase>(
      [] { return std::make_shared<GetPomodoroSettingScreenUseCase>(sl().get<IPomodoroSettingsScreenRepository>()); });
  registered.add<SetPomodoroSettingScreenUseCase>(
      [] { return std::make_shared<SetPomodoroSettingScreenUseCase>(sl().get<IPomodoroSettingsScreenRepository>()); });
}

}  // namespace

void PomodoroCounterDependencies::dependencies(const std::optional<std::string>&) {
  addSettingsServices(registered_);
  registered_.add<GetPomodoroSessionUseCase>(
      [] { return std::make_shared<GetPomodoroSessionUseCase>(sl().get<IPomodoroSettingsScreenRepository>()); });
  registered_.add<SetPomodoroSessionUseCase>(
      [] { return std::make_shared<SetPomodoroSessionUseCase>(sl().get<IPomodoroSettingsScreenRepository>()); });
  // The audio list needs an IDioWrapper, so its use case exists only where one is registered. Its
  // repository and remote data source are built inline and cannot be looked up separately.
  if (sl().isRegistered<IDioWrapper>()) {
    registered_.add<GetAudioListUseCase>([] {
      return std::make_shared<GetAudioListUseCase>(std::make_shared<PomodoroCounterRepoImpl>(
          std::make_shared<PomodoroCounterRemoteDataSourceImpl>(sl().get<IDioWrapper>())));
    });
  }
  // Settings, session, notifier and preferences are fetched with get(), while the rest is
  // optional. Without an AppGroupStore the widget bridge is null, without a NamedPortDirectory the
  // data directory is an empty path, and without an AudioPlayer a new HeadlessAudioPlayer fills
  // in.
  registered_.add<PomodoroCounterScreenCubit>(
      [] {
        auto appGroup = sl().getIfRegistered<AppGroupStore>();
        auto ports = sl().getIfRegistered<NamedPortDirectory>();
        return std::make_shared<PomodoroCounterScreenCubit>(PomodoroCounterScreenCubit::Dependencies{
            .getAudioList = sl().getIfRegistered<GetAudioListUseCase>(),
            .getSettings = sl().get<GetPomodoroSettingScreenUseCase>(),
            .setSettings = sl().get<SetPomodoroSettingScreenUseCase>(),
            .getSession = sl().get<GetPomodoroSessionUseCase>(),
            .setSession = sl().get<SetPomodoroSessionUseCase>(),
            .settingsNotifier = sl().get<PomodoroSettingsNotifier>(),
            .notifications = sl().getIfRegistered<LocalNotificationManagerV2>(),
            .widgetBridge = appGroup ? std::make_shared<AppGroupWidgetBridge>(appGroup) : nullptr,
            .preferences = sl().get<ISharedPreferenceService>(),
            .dataDir = ports ? ports->dataDir : std::filesystem::path(),
            .alertPlayer = sl().isRegistered<AudioPlayer>() ? sl().get<AudioPlayer>() : std::make_shared<HeadlessAudioPlayer>()});
      },
      {}, [](PomodoroCounterScreenCubit& cubit) { cubit.close(); });
}

void PomodoroCounterDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

void PomodoroSettingsScreenDependencies::dependencies(const std::optional<std::string>&) {
  addSettingsServices(registered_);
  // This cubit gets the same notifier instance as the counter cubit, which is how a choice made
  // here reaches an open timer.
  registered_.add<PomodoroSettingsScreenCubit>(
      [] {
        return std::make_shared<PomodoroSettingsScreenCubit>(sl().get<GetPomodoroSettingScreenUseCase>(),
                                                             sl().get<SetPomodoroSettingScreenUseCase>(),
                                                             sl().get<PomodoroSettingsNotifier>());
      },
      {}, [](PomodoroSettingsScreenCubit& cubit) { cubit.close(); });
}

void PomodoroSettingsScreenDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

}  // namespace plannora
