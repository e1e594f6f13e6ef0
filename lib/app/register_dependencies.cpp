/*
 * Fills the app's service locator at start-up. registerDependencies runs the stages in a fixed
 * order: stores, device services and HTTP first, then the global repository with its use cases,
 * then the session interceptor, and last the app cubit with navigation. Lazy entries look up what
 * they need on first use and may be registered in any order, while eager ones need their
 * dependencies in place already. Most wiring goes through the small templates at the top.
 */
#include "lib/app/register_dependencies.h"

#include "lib/features/home/services/widget_settings_model.h"
#include "lib/features/home/services/class_live_activity_service.h"
#include "lib/features/notifications/services/home_widget_clearing.h"
#include "lib/managers/notifications/firebase_notification_manager_v2.h"
#include "lib/managers/notifications/local_notification_manager_v2.h"
#include "platform/core/clock.h"
#include "platform/device/home_widget_bridge.h"
#include "platform/device/local_notifications.h"
#include "platform/device/named_port.h"
#include "platform/device/push_messaging.h"

#include "lib/app/analytics_registration.h"
#include "lib/app/deep_link_impl.h"
#include "lib/app/navigation_dependencies.h"
#include "lib/app/navigator_impl.h"
#include "lib/app/time_zone_service_impl.h"
#include "lib/design/compress_image.h"
#include "lib/features/account/app_icon_model.h"
#include "lib/features/chat/chat_outbox.h"
#include "lib/managers/acquisition_tracker.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/app_remote_config.h"
#include "lib/managers/work_manager_service.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/services/client_setup.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/network/dio_wrapper.h"
#include "lib/network/network_info.h"
#include "lib/network/session_ui_handler.h"
#include "lib/services/app_cache_manager.h"
#include "lib/services/global_local_data_source.h"
#include "lib/services/global_remote_datasource.h"
#include "lib/services/global_repository.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/save_outbox.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/flavor.h"
#include "lib/shell/guest_session_manager.h"
#include "lib/ui_common/device_url_launcher.h"
#include "platform/core/service_locator.h"
#include "platform/device/app_group_store.h"
#include "platform/device/app_icon_changer.h"
#include "platform/device/clipboard.h"
#include "platform/device/document_viewer.h"
#include "platform/device/file_picker.h"
#include "platform/device/http_client.h"
#include "platform/device/image_picker.h"
#include "platform/device/keychain_store.h"
#include "platform/device/permission_requester.h"
#include "platform/device/preferences_store.h"
#include "platform/device/share_sheet.h"
#include "platform/device/speech_recognizer.h"
#include "platform/device/store_review.h"
#include "platform/sdk/attribution_channel.h"
#include "platform/sdk/social_sign_in.h"

namespace plannora {

namespace {

// Unwraps an opened store or throws with its name and the reason, for example \"cannot open the
// keychain: ...\". Called directly it ends start-up; called inside a lazy factory it throws at the
// first lookup instead.
template <class T>
std::shared_ptr<T> orThrow(StoreResult<std::unique_ptr<T>> opened, const char* what) {
  if (!opened) throw std::runtime_error(std::string("cannot open the ") + what + ": " + opened.error().message);
  return std::shared_ptr<T>(std::move(*opened));
}

// Registers T to be built on first lookup, with Deps resolved at that moment and passed in the
// listed order, which must match T's constructor. With no Deps, T is default-constructed.
template <class T, class... Deps>
void lazy() {
  sl().registerLazySingleton<T>([] { return std::make_shared<T>(sl().get<Deps>()...); });
}

// A use case over the global repository, made on first lookup.
template <class UseCase>
void lazyUseCase() {
  sl().registerLazySingleton<UseCase>([] { return std::make_shared<UseCase>(sl().get<IGlobalRepository>()); });
}

// A use case over the global repository, made now.
template <class UseCase>
void eagerUseCase() {
  // Looking the repository up here builds it and everything beneath it at once, so those
  // registrations must come earlier.
  sl().registerSingleton<UseCase>(std::make_shared<UseCase>(sl().get<IGlobalRepository>()));
}

// The host's implementation of a device service when it has one, else the headless stand-in.
template <class Interface, class Headless>
void deviceService(ServiceLocator* host) {
  if (host && host->isRegistered<Interface>()) {
    sl().registerSingleton<Interface>(host->get<Interface>());
  } else {
    sl().registerSingleton<Interface>(std::make_shared<Headless>());
  }
}

}  // namespace

// Registers everything below the repository layer. The factories copy single fields such as the
// executor or the data directory out of platform, so they do not depend on the reference after
// this function returns.
void initializeDependencies(const std::shared_ptr<AppPlatform>& platform) {
  ServiceLocator& locator = sl();
  const std::filesystem::path dataDir = platform->dataDir;

  // Storage first: the cache options read the keychain for the session's identity.
  auto prefs = orThrow(PreferencesStore::open(dataDir / "preferences.sqlite"), "preferences");
  auto keychain = orThrow(KeychainStore::open(dataDir / "keychain.sqlite"), "keychain");
  locator.registerSingleton<PreferencesStore>(prefs);
  locator.registerSingleton<KeychainStore>(keychain);
  locator.registerSingleton<AppGroupStore>(
      orThrow(AppGroupStore::open(dataDir / "app-groups", "group.com.plannora.app"), "app-group store"));
  // The registry of periodic background tasks, opened when the dashboard first registers them.
  locator.registerLazySingleton<IWorkManagerService>([dataDir] {
    return std::make_shared<WorkManagerService>(
        orThrow(BackgroundTaskScheduler::open(dataDir / "background_tasks.sqlite"), "background task registry"));
  });

  // 1. The HTTP cache options.
  auto cacheOptions = getCacheOptions(dataDir / "tmp", [keychain] { return sessionIdentity(*keychain); });
  locator.registerSingleton<CacheOptions>(cacheOptions);

  // 2. Notifiers and small services.
  lazy<ScheduleUpdateNotifier>();
  locator.registerSingleton<ConnectivityMonitor>(platform->connectivity);
  locator.registerLazySingleton<INetworkInfo>(
      [ex = platform->executor] { return std::make_shared<NetworkInfoImpl>(ex, sl().get<ConnectivityMonitor>()); });
  // Both outboxes below take this same notifier, so they learn of a return to the network from one
  // source.
  locator.registerLazySingleton<ConnectivityStatusNotifier>(
      [ex = platform->executor] { return ConnectivityStatusNotifier::create(ex, sl().get<INetworkInfo>()); });
  // Messages typed to the assistant while offline are sent from here once the app is back online.
  locator.registerLazySingleton<ChatOutbox>([] { return std::make_shared<ChatOutbox>(sl().get<ConnectivityStatusNotifier>()); });
  // Settings changes still unsent when their screen closed are sent (and tried again) from here.
  locator.registerLazySingleton<SaveOutbox>([] { return std::make_shared<SaveOutbox>(sl().get<ConnectivityStatusNotifier>()); });
  lazy<RefreshNotifyModel>();
  lazy<CalendarRefreshNotifyModel>();
  lazy<CalendarTabActivatedNotifier>();
  lazy<CreateFlowOriginNotifier>();
  lazy<PendingQuickCaptureTitleNotifier>();
  lazy<PersonalizedSettingsNotifier>();
  lazy<HomeFilterNotifier>();
  lazy<AcademicYearNotifier>();
  lazy<SettingsDataNotifier>();
  lazy<UserDataModelNotifier>();
  lazy<UsersSubjectsListNotifier>();
  // Gets its own factory instead of lazy() because it must start with DeepLinkData::empty: whoever
  // looks it up first already finds that value.
  locator.registerLazySingleton<DeepLinkNotifierModel>([] {
    auto notifier = std::make_shared<DeepLinkNotifierModel>();
    notifier->setValue(DeepLinkData::empty);
    return notifier;
  });
  lazy<ParentConnectPushNotifier>();

  // 3. Remote configuration; its first fetch runs without start-up waiting for it.
  locator.registerSingleton<RemoteConfigSource>(platform->remoteConfig);
  locator.registerLazySingleton<IAppRemoteConfig>(
      [] { return std::make_shared<AppRemoteConfigImpl>(sl().get<RemoteConfigSource>()); });
  // This lookup builds the configuration object now, which is why its source is registered just
  // above. The locator holds on to the object, so it outlives the fetch running in the background.
  spawn(platform->executor, locator.get<IAppRemoteConfig>()->initializeAndFetch(), "remote config fetch");

  // 4. Error mapping and the attribution channel.
  locator.registerLazySingleton<DioErrorHandler>([] { return std::make_shared<DioErrorHandlerImpl>(); });
  locator.registerSingleton<AttributionChannel>(std::make_shared<AttributionChannel>(platform->channels));

  // 7. Device information and the time zone.
  locator.registerSingleton<DeviceInfo>(std::make_shared<DeviceInfo>(platform->deviceInfo));
  locator.registerSingleton<PackageInfo>(std::make_shared<PackageInfo>(platform->packageInfo));
  // Depends on the preference service, which is registered only a few lines further down. That
  // works because the lookup waits for first use; nothing in between may ask for the time zone
  // service.
  locator.registerLazySingleton<ITimeZoneService>([zone = platform->deviceZone] {
    return std::make_shared<TimeZoneServiceImpl>(sl().get<ISharedPreferenceService>(), zone);
  });

  // 9. Storage services (before the HTTP stack: the interceptor reads tokens through them).
  locator.registerLazySingleton<IAppCacheManager>([] { return std::make_shared<AppCacheManager>(); });
  // Receives the store inside the cache options, the same options the HTTP wrapper gets, so both
  // work on one response cache.
  locator.registerLazySingleton<ISharedPreferenceService>([prefs, keychain, cacheOptions] {
    return std::make_shared<SharedPreferenceServiceImpl>(prefs, keychain, sl().get<IAppCacheManager>(),
                                                         cacheOptions->store);
  });
  // Every date and time the app prints reads the user's chosen patterns from the in-memory
  // mirror at the moment it prints, so a new choice shows at once on every screen.
  DateFormatterUtil::setUserPreferenceSource(
      [] {
        auto preferences = sl().getIfRegistered<ISharedPreferenceService>();
        return preferences ? preferences->getUserPreferDateFormat() : DateFormatEnum::mmmDy;
      },
      [] {
        auto preferences = sl().getIfRegistered<ISharedPreferenceService>();
        return preferences ? preferences->getUserPreferTimeFormat() : TimeFormatEnum::jm;
      });

  // 8. HTTP: the client and the wrapper over it.
  auto http = std::make_shared<HttpClient>(platform->executor);
  locator.registerSingleton<HttpClient>(http);
  // This client starts without the session interceptor. registerDependencies adds it later to this
  // same object, so whatever already holds the client, such as the wrapper, gets the interceptor
  // too.
  locator.registerSingleton<DioClient>(makeForegroundClient(http, F::baseUrl()));
  locator.registerLazySingleton<IDioWrapper>([cacheOptions, dataDir] {
    return std::make_shared<DioWrapperImpl>(sl().get<DioClient>(), sl().get<DioErrorHandler>(),
                                            sl().get<INetworkInfo>(), cacheOptions,
                                            WrapperFolders{.assets = PLANNORA_BUNDLE_DIR, .documents = dataDir / "Documents"},
                                            makeImageCompressor(dataDir / "tmp"));
  });

  // 10. Analytics, consent, the feedback tool, attribution, rating and discovery.
  registerAnalyticsDependencies(platform);

  // The device services the screens reach through the locator.
  deviceService<FilePicker, HeadlessFilePicker>(platform->hostServices);
  deviceService<ImagePicker, HeadlessImagePicker>(platform->hostServices);
  deviceService<ShareSheet, HeadlessShareSheet>(platform->hostServices);
  deviceService<DocumentViewer, HeadlessDocumentViewer>(platform->hostServices);
  deviceService<Clipboard, HeadlessClipboard>(platform->hostServices);
  deviceService<SpeechRecognizer, HeadlessSpeechRecognizer>(platform->hostServices);
  deviceService<PermissionRequester, HeadlessPermissionRequester>(platform->hostServices);
  deviceService<StoreReview, HeadlessStoreReview>(platform->hostServices);
  deviceService<SocialSignIn, HeadlessSocialSignIn>(platform->hostServices);
  // The launcher icon: the host's (drawn beside the phone) or one kept in the data directory.
  if (platform->hostServices && platform->hostServices->isRegistered<AppIconChanger>()) {
    locator.registerSingleton<AppIconChanger>(platform->hostServices->get<AppIconChanger>());
  } else {
    std::set<std::string> iconNames;
    for (const auto& icon : appIcons()) iconNames.insert(icon.iconName);
    locator.registerSingleton<AppIconChanger>(std::make_shared<HeadlessAppIconChanger>(dataDir, std::move(iconNames)));
  }
  // Local notifications: the host's banners over the phone, or a pending list in the data directory.
  if (platform->hostServices && platform->hostServices->isRegistered<LocalNotifications>()) {
    locator.registerSingleton<LocalNotifications>(platform->hostServices->get<LocalNotifications>());
  } else {
    locator.registerLazySingleton<LocalNotifications>(
        [dataDir] { return std::make_shared<HeadlessLocalNotifications>(dataDir / "local_notifications.json"); });
  }
  locator.registerSingleton<NamedPortDirectory>(std::make_shared<NamedPortDirectory>(NamedPortDirectory{dataDir}));
  // The class Live Activity: drawn by the host, told over its channel.
  locator.registerLazySingleton<ClassLiveActivityService>([channels = platform->channels] {
    return std::make_shared<ClassLiveActivityService>(ClassLiveActivityService::Deps{
        .channel = channels,
        .appGroup = sl().get<AppGroupStore>(),
        .loadSettings = [] { return loadWidgetSettings(sl().get<ISharedPreferenceService>()->getWidgetSettings()); }});
  });
  // Push messages: the host's (fed by the backend over its connection) or a device token kept
  // in the data directory.
  if (platform->hostServices && platform->hostServices->isRegistered<PushMessaging>()) {
    locator.registerSingleton<PushMessaging>(platform->hostServices->get<PushMessaging>());
  } else {
    locator.registerLazySingleton<PushMessaging>(
        [dataDir] { return std::make_shared<HeadlessPushMessaging>(dataDir / "push_token"); });
  }
  // The local notification manager it needs is registered just below. Building this one also
  // builds and initialises that one.
  locator.registerLazySingleton<FirebaseNotificationManagerV2>([] {
    // A push without a title shows the app's name from the environment.
    auto appTitle = [] {
      try {
        return F::title();
      } catch (const std::exception&) {
        return std::string("Plannora");
      }
    };
    return std::make_shared<FirebaseNotificationManagerV2>(sl().get<PushMessaging>(),
                                                           sl().get<LocalNotificationManagerV2>(), appTitle);
  });
  // init() runs inside the factory, so nobody can get hold of a manager that has not been
  // initialised.
  locator.registerLazySingleton<LocalNotificationManagerV2>([] {
    auto manager = std::make_shared<LocalNotificationManagerV2>(sl().get<LocalNotifications>());
    manager->init();
    return manager;
  });

  // The platform stand-ins the screens reach through the locator.
  locator.registerSingleton<SystemChrome>(platform->systemChrome);
  locator.registerSingleton<AppLinks>(platform->appLinks);
  locator.registerSingleton<CrashReporter>(platform->crashReporter);
  locator.registerSingleton<UrlOpener>(platform->urlOpener);
  // Utils is reached statically and not through the locator, so the launcher is handed to it
  // directly. It wraps the same opener that was just registered.
  Utils::setUrlLauncher(std::make_shared<DeviceUrlLauncher>(platform->urlOpener));
}

// Registers the chain from use cases to repository to the local and remote data sources. It must
// run after initializeDependencies: the first eager use case builds the whole chain, including the
// HTTP wrapper, the preference service and the time zone service.
void registerGlobalDependencies() {
  ServiceLocator& locator = sl();
  locator.registerLazySingleton<IGlobalRemoteDatasource>([] {
    return std::make_shared<GlobalRemoteDatasourceImpl>(sl().get<IDioWrapper>(), sl().get<ITimeZoneService>());
  });
  locator.registerLazySingleton<IGlobalLocalDataSource>(
      [] { return std::make_shared<GlobalLocalDataSourceImpl>(sl().get<ISharedPreferenceService>()); });
  locator.registerLazySingleton<IGlobalRepository>([] {
    return std::make_shared<GlobalRepositoryImpl>(sl().get<IGlobalLocalDataSource>(), sl().get<IGlobalRemoteDatasource>());
  });

  lazyUseCase<UserLoggedInUseCase>();
  lazyUseCase<GetLocalUserInfoUseCase>();
  lazyUseCase<SetUserInfoUseCase>();
  lazyUseCase<GetAccessTokenUseCase>();
  lazyUseCase<GetRefreshTokenUseCase>();
  lazyUseCase<ClearUserAccessTokensUseCase>();
  lazyUseCase<LogoutUseCase>();
  lazyUseCase<UpdateUserLoginFlow>();
  lazyUseCase<UpdateUserFCMTokenUseCase>();

  // From here to the next lazy group the use cases are made on the spot. The first one builds the
  // repository; the others share it.
  eagerUseCase<SaveAccessToken>();
  eagerUseCase<SaveRefreshToken>();
  eagerUseCase<ResendVerificationEmailUseCase>();
  eagerUseCase<VerifyEmailTokenUsecase>();
  eagerUseCase<GetIcalDataUsecase>();
  eagerUseCase<SetIcalUrlUseCase>();
  eagerUseCase<UpdateIcalUseCase>();
  eagerUseCase<DeleteIcalUseCase>();
  eagerUseCase<GetIcalUrlsUsecase>();

  lazyUseCase<GetUserSettingsDataUseCase>();
  lazyUseCase<GetSubjectListUseCase>();
  lazyUseCase<GetChildSubjectListUseCase>();
  lazyUseCase<GetChildSettingDataUseCase>();
  lazyUseCase<GetChildAcademicYearsUseCase>();
  lazyUseCase<ClearAccountDataUsecase>();
  lazyUseCase<ExportPDFUseCase>();
  lazyUseCase<GetAppTutorialUseCase>();
  lazyUseCase<SetAppTutorialUseCase>();
  lazyUseCase<RefreshTokenApiUseCase>();
  lazyUseCase<SetTimezoneUseCase>();
  lazyUseCase<SetUserPreferDateUseCase>();
  lazyUseCase<SetUserPreferTimeUseCase>();
  lazyUseCase<GetUserPreferTimeUseCase>();
  lazy<RefreshProfileNotifier>();
  // Also what the splash screen and the account screens use.
  lazyUseCase<ProfileInfoUseCase>();
  // Not a lazyUseCase, because it talks to the HTTP wrapper directly and not to the repository.
  locator.registerLazySingleton<GuestSessionUseCase>(
      [] { return std::make_shared<GuestSessionUseCase>(sl().get<IDioWrapper>()); });
}

// Builds the cubit at once, so each dependency looked up here must already be registered. The link
// manager is looked up inside a callback instead and need not exist until the cubit starts
// listening.
void initializeAppCubit() {
  auto cubit = std::make_shared<AppCubit>(AppCubit::Deps{
      .preferences = sl().get<ISharedPreferenceService>(),
      .listenToDeepLink = [] { sl().get<IDeepLinkManager>()->listenToDeepLink(); },
      .getUserSettingsData = sl().get<GetUserSettingsDataUseCase>(),
      .settingsData = sl().get<SettingsDataNotifier>(),
      .personalizedSettings = sl().get<PersonalizedSettingsNotifier>(),
      .setUserPreferDate = sl().get<SetUserPreferDateUseCase>(),
      .setUserPreferTime = sl().get<SetUserPreferTimeUseCase>(),
      .usersSubjects = sl().get<UsersSubjectsListNotifier>(),
      .getSubjectList = sl().get<GetSubjectListUseCase>(),
      .pushWidgetTheme = [](std::string theme) {
        auto appGroup = sl().get<AppGroupStore>();
        // A null live activity is passed on when the service is not registered, so the theme still
        // goes to the home-screen widgets.
        auto live = sl().isRegistered<ClassLiveActivityService>() ? sl().get<ClassLiveActivityService>() : nullptr;
        // Inside the lambda this name means the free function, not the field being filled, so it
        // does not call itself. The push runs in the background and the cubit does not wait for
        // it.
        spawn(clock().executor(),
              pushWidgetTheme(std::move(theme),
                              {.bridge = std::make_shared<AppGroupWidgetBridge>(appGroup),
                               .liveActivity = std::move(live),
                               .loadSettings = [] {
                                 return loadWidgetSettings(sl().get<ISharedPreferenceService>()->getWidgetSettings());
                               }}),
              "theme push to the widgets");
      }});
  // The factory only hands out the cubit made above, so every lookup gets that one object.
  sl().registerLazySingleton<AppCubit>([cubit] { return cubit; });
  // 11. Navigation and incoming links; a link's user type goes to the app-wide state.
  registerNavigationDependencies({.captureFromUri = [](const std::string& uri) {
                                    sl().get<IAcquisitionTracker>()->captureFromUri(uri);
                                  },
                                  .setUserType = [](UserTypes type) { sl().get<AppCubit>()->onSetUserType(type); }});
}

// Takes platform by value, so the coroutine keeps it alive for as long as it needs it. There is no
// co_await in the body: once started, all the stages run in one go, and nothing else on the loop
// sees a half-filled locator.
Task<void> registerDependencies(std::shared_ptr<AppPlatform> platform) {
  initializeDependencies(platform);
  registerGlobalDependencies();

  // The session interceptor on the foreground client: its use cases reach the backend through
  // the wrapper over this very client; the screens' side is looked up when it is needed.
  auto client = sl().get<DioClient>();
  // Must follow registerGlobalDependencies, because the token use cases are looked up right here.
  // Requests sent through the client before this point would go out without session handling. The
  // lock file lies in the data directory, so all who use that directory agree on the same file.
  // The ui callback is resolved late, as the screens' side may not be registered yet.
  auto session = installSessionInterceptor(
      *client, client,
      SessionInterceptorDeps{.refreshTokenApi = sl().get<RefreshTokenApiUseCase>(),
                             .getAccessToken = sl().get<GetAccessTokenUseCase>(),
                             .getRefreshToken = sl().get<GetRefreshTokenUseCase>(),
                             .saveAccessToken = sl().get<SaveAccessToken>(),
                             .saveRefreshToken = sl().get<SaveRefreshToken>(),
                             .clearUserAccessTokens = sl().get<ClearUserAccessTokensUseCase>(),
                             .timeZoneService = sl().get<ITimeZoneService>(),
                             .preferences = sl().get<ISharedPreferenceService>(),
                             .refreshLockFile = platform->dataDir / kTokenRefreshLockFile,
                             .ui = [] { return registeredSessionUi(); }});
  sl().registerSingleton<DioCustomInterceptors>(session);
  // Runs last because the cubit takes its use cases and notifiers at construction, and any request
  // they make should find the interceptor in place.
  initializeAppCubit();
  co_return;
}

}  // namespace plannora
