/*
 * Brings the app from launch to its first screen, and takes it down again. startApp installs the
 * process-wide error hooks and spawns runMain, which waits for the outside services, fills the
 * service locator and from then on takes its collaborators from there. What start-up learns is
 * kept in ProcessValues and the locator; shutdownApp closes the long-lived objects and empties the
 * locator. Reading the initial link and the background work log a std::exception and go on, while
 * an error in the required steps ends runMain.
 */
#include "lib/app/run_main.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "lib/app/keychain_hygiene.h"
#include "lib/app/my_app.h"
#include "lib/app/play_services_outdated_app.h"
#include "lib/app/process_values.h"
#include "lib/app/register_dependencies.h"
#include "lib/managers/acquisition_tracker.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/gleap_survey_eligibility_manager.h"
#include "lib/managers/rating/rating_manager.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/utils.h"
#include "lib/network/cache_options.h"
#include "lib/services/client_setup.h"
#include "lib/network/dio_client.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/session_logger.h"
#include "lib/services/time_zone_service.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/app_tutorial_cubit.h"
#include "lib/shell/flavor.h"
#include "platform/core/delay.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

constexpr auto kServicesReadyTimeout = std::chrono::seconds(20);
// runMain awaits the link before it shows MyApp, so this is also the longest the link can hold
// back the first screen.
constexpr auto kInitialLinkTimeout = std::chrono::milliseconds(500);

// Why a session was cleared, as the crash reporter shows it.
struct SessionClearedException : std::runtime_error {
  // The reporter is handed only the what() text, so the type name is put into it: reason "x" reads
  // "SessionClearedException: x".
  explicit SessionClearedException(const std::string& reason)
      : std::runtime_error("SessionClearedException: " + reason) {}
};

// Both hooks are process-wide and hold the reporter by shared_ptr, so it lives as long as they do.
// "Try again" goes through startApp and installs them once more.
void installGuardedZone(const std::shared_ptr<CrashReporter>& reporter) {
  setCrashHandler([reporter](std::exception_ptr error, std::string_view where) {
    const std::string text = describeError(error);
    log::error("uncaught error in {}: {}", where, text);
    if (reporter) reporter->recordError(text, std::string(where), "uncaught error");
  });
  // A cleared session is recorded as an error; a kept one only adds a line to the reporter's log.
  SessionLogger::setReporter([reporter](SessionLogger::Outcome outcome, std::string_view reason) {
    if (!reporter) return;
    if (outcome == SessionLogger::Outcome::cleared) {
      reporter->recordError(SessionClearedException(std::string(reason)).what(), "SessionLogger.cleared",
                            "session cleared");
    } else {
      reporter->log("[session] kept: " + std::string(reason));
    }
  });
}

// Taken by value so that the coroutine frame owns the link source while it is suspended. No source
// and a caught std::exception both give nullopt, and start-up goes on without a link.
Task<std::optional<std::string>> captureInitialLink(std::shared_ptr<AppLinks> links) {
  if (!links) co_return std::nullopt;
  try {
    Task<std::optional<std::string>> reading = links->getInitialLink();
    co_return co_await withTimeout(std::move(reading), kInitialLinkTimeout);
  } catch (const std::exception& e) {
    log::debug("Acquisition: initial link unavailable: {}", e.what());
  }
  co_return std::nullopt;
}

// The steps run one after another in a single try block, so a std::exception in one skips those
// after it and is logged at debug level.
Task<void> backgroundStartUp() {
  try {
    auto loggedIn = sl().get<UserLoggedInUseCase>();
    NoParams none;
    Result<bool> answer = co_await loggedIn->call(none);
    // A failed answer counts as signed out.
    const bool signedIn = answer && *answer;
    // The feedback tool starts in the background; once it has, a signed-in user's survey
    // eligibility is worked out from the stored login time.
    auto feedback = sl().get<IGleapSdkManager>();
    co_await feedback->init(F::gleapToken());
    co_await sl().get<GleapSurveyEligibilityManager>()->reconcileOnAppStart(signedIn);
    if (signedIn) {
      auto analytics = sl().get<IAnalyticsService>();
      analytics->logInAppMessagingEvent("app_launch");
      analytics->logAppOpen();
      co_await sl().get<RatingUseCase>()->incrementLaunchCount();
    }
    // The zone is read only once initializeTimeZones has finished.
    auto timeZones = sl().get<ITimeZoneService>();
    co_await timeZones->initializeTimeZones();
    ProcessValues::currentTimeZone = timeZones->getCurrentTimeZone();
  } catch (const std::exception& e) {
    log::debug("Background init error: {}", e.what());
  }
}

}  // namespace

void initializeBackgroundServices(std::shared_ptr<AppPlatform> platform) {
  // Everything it touches is app-wide (registered for the process).
  spawn(platform->executor, backgroundStartUp(), "background start-up");
}

// The objects are closed while the locator can still hand them out, so reset comes last. The
// isRegistered checks matter when start-up ended at the fallback app, before anything was
// registered.
void shutdownApp() {
  if (sl().isRegistered<DioClient>()) sl().get<DioClient>()->close();
  if (sl().isRegistered<AppTutorialCubit>()) sl().get<AppTutorialCubit>()->close();
  if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->close();
  // The formatter's source is static and would outlive the services behind it; without one it uses
  // its default patterns.
  DateFormatterUtil::setUserPreferenceSource({}, {});
  sl().reset();
}

void startApp(std::shared_ptr<AppPlatform> platform) {
  installGuardedZone(platform->crashReporter);
  // Copied before the move: the order in which call arguments are evaluated is not fixed, so
  // reading platform->executor beside std::move(platform) could meet a null pointer.
  const Executor loop = platform->executor;
  spawn(loop, runMain(std::move(platform)), "runMain");
}

Task<void> runMain(std::shared_ptr<AppPlatform> platform) {
  try {
    Task<void> ready = platform->readiness->initialize();
    co_await withTimeout(std::move(ready), kServicesReadyTimeout);
  } catch (const TimeoutError&) {
    log::warn("outside services not ready after 20 s; showing the fallback app");
    // The closure keeps the platform alive for a retry. This branch returns before
    // registerDependencies, so the retry begins with nothing registered.
    platform->show(PlayServicesOutdatedApp{.onRetry = [platform] { startApp(platform); }});
    co_return;
  }
  platform->crashReporter->setCrashlyticsCollectionEnabled(true);

  platform->systemChrome->setPreferredOrientations({DeviceOrientation::portraitUp, DeviceOrientation::portraitDown});

  try {
    F::load();
  } catch (const EnvironmentError& e) {
    log::error("start-up stopped: {}", e.what());
    // Rethrown so that it leaves runMain and reaches the crash handler.
    throw;
  }
  // Comes after F::load, so the host's address overrides the environment file's; an empty one
  // leaves the file's in force.
  if (!platform->backendUrl.empty()) F::useBackend(platform->backendUrl);

  co_await registerDependencies(platform);

  const std::string version = platform->packageInfo.version;
  Utils::setAppVersion(version, platform->packageInfo.buildNumber);
  ProcessValues::appVersion = version;
  clearCacheIfVersionChanged(*sl().get<PreferencesStore>(), *sl().get<CacheOptions>()->store, version);

  // Awaited before the background work asks whether a user is signed in, so tokens wiped here
  // cannot count as a session.
  co_await runKeychainHygiene(sl().get<PreferencesStore>(), sl().get<KeychainStore>(),
                              sl().get<ISharedPreferenceService>());

  auto tracker = sl().get<IAcquisitionTracker>();
  co_await tracker->init();
  ProcessValues::acquisitionLink = co_await captureInitialLink(platform->appLinks);
  if (ProcessValues::acquisitionLink) tracker->captureFromUri(*ProcessValues::acquisitionLink);
  ProcessValues::appLanguage = sl().get<ISharedPreferenceService>()->getAppLanguage();
  if (F::silenceDebugOutput) spdlog::set_level(spdlog::level::info);

  initializeBackgroundServices(platform);

  // The two app-wide state holders above the app.
  sl().get<AppCubit>()->initInitialThemeState();
  // An AppTutorialCubit that is already registered is kept, with its state.
  if (!sl().isRegistered<AppTutorialCubit>()) {
    auto tutorial = std::make_shared<AppTutorialCubit>(sl().get<GetAppTutorialUseCase>(), sl().get<SetAppTutorialUseCase>(),
                                                       sl().get<UpdateUserLoginFlow>(), sl().get<UserDataModelNotifier>());
    sl().registerSingleton<AppTutorialCubit>(tutorial);
  }
  platform->show(MyApp{.platform = platform});
}

}  // namespace plannora
