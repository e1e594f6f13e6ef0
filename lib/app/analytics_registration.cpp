/*
 * Wires analytics, consent, the feedback tool and attribution into the service locator. What the
 * platform supplies is registered first, as ready objects, with a recording or scripted substitute
 * for whatever it lacks. The services above them are registered as factories that look up their
 * dependencies when they run, so these can refer to each other regardless of order, as long as
 * everything they need is registered by then. Analytics and consent need one another, and each
 * reaches the other through a function called later, which keeps their construction from going in
 * circles.
 */
#include "lib/app/analytics_registration.h"

#include "lib/app/process_values.h"
#include "lib/managers/acquisition_tracker.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/consent_manager.h"
#include "lib/managers/discovery/discovery_prompt.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/managers/gleap_survey_eligibility_manager.h"
#include "lib/managers/meta_ads_service.h"
#include "lib/managers/rating/rating_manager.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/rules/utils.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/flavor.h"
#include "lib/shell/navigator_key.h"
#include "platform/core/clock.h"
#include "platform/core/service_locator.h"
#include "platform/device/preferences_store.h"
#include "platform/sdk/app_links.h"
#include "platform/sdk/package_info.h"

namespace plannora {

namespace {

// The stored user, or the empty user (none stored, or unreadable).
Task<UserModel> localUser() {
  // Can be asked before the use case is registered or after it is gone; the caller then gets the
  // empty user rather than a failed lookup.
  if (!sl().isRegistered<GetLocalUserInfoUseCase>()) co_return UserModel::empty;
  // The local pointer shares ownership, so the use case stays alive while this coroutine is
  // suspended, even if the locator lets go of it.
  auto useCase = sl().get<GetLocalUserInfoUseCase>();
  // A named local lives in the coroutine's frame, so a reference to it stays valid until the call
  // has finished.
  const NoParams none;
  Result<UserModel> user = co_await useCase->call(none);
  co_return user ? *user : UserModel::empty;
}

// Whether analytics may be collected now: what the feedback tool and attribution ask first.
Task<bool> mayCollect() {
  // No analytics service counts as no permission, so callers need not check for it themselves.
  if (!sl().isRegistered<IAnalyticsService>()) co_return false;
  auto analytics = sl().get<IAnalyticsService>();
  co_return co_await analytics->collectionAllowed();
}

// The locale is LANG up to its first dot: de_DE.UTF-8 gives de_DE. A value without a dot is kept
// whole, because find then returns npos and substr takes everything, and an unset or empty LANG
// gives en_US.
boost::json::object staticProperties(const PackageInfo& package, const DeviceInfo& device) {
  const char* lang = std::getenv("LANG");
  std::string locale = lang && *lang ? std::string(lang) : "en_US";
  locale = locale.substr(0, locale.find('.'));
  return {{"platform", "ios"},
          {"app_version", package.version},
          {"build_number", package.buildNumber},
          {"os_version", "iOS " + device.systemVersion},
          {"device_model", device.model},
          {"locale", locale}};
}

// The session recorder's project; none in an environment without one.
std::string recorderProjectId() {
  // This runs while the analytics service is being built. Without the catch, an environment with
  // no project would make that construction throw and leave the app without analytics.
  try {
    return F::clarityProjectId();
  } catch (const std::exception&) {
    return "";
  }
}

// The result is never null, so what is registered can be used without a check. Fallback must
// derive from T and be default-constructible.
template <class T, class Fallback>
std::shared_ptr<T> orStandIn(std::shared_ptr<T> given) {
  return given ? std::move(given) : std::make_shared<Fallback>();
}

}  // namespace

// The platform pointer must not be null. The factories copy the single members they need, so they
// do not keep the platform object itself alive.
void registerAnalyticsDependencies(const std::shared_ptr<AppPlatform>& platform) {
  ServiceLocator& locator = sl();
  // These five are registered as objects rather than factories. ConsentPlatform has to be in place
  // before the end of this function, which fetches it to set a listener.
  locator.registerSingleton<AnalyticsSink>(orStandIn<AnalyticsSink, RecordingAnalyticsSink>(platform->analytics));
  locator.registerSingleton<ProductAnalyticsSink>(
      orStandIn<ProductAnalyticsSink, RecordingProductAnalyticsSink>(platform->productAnalytics));
  locator.registerSingleton<SessionRecorder>(orStandIn<SessionRecorder, RecordingSessionRecorder>(platform->sessionRecorder));
  locator.registerSingleton<ConsentPlatform>(orStandIn<ConsentPlatform, ScriptedConsentPlatform>(platform->consentPlatform));
  locator.registerSingleton<FeedbackTool>(orStandIn<FeedbackTool, RecordingFeedbackTool>(platform->feedbackTool));

  locator.registerLazySingleton<IAcquisitionTracker>([links = platform->appLinks] {
    return std::make_shared<AcquisitionTrackerImpl>(
        sl().get<ISharedPreferenceService>(), [links] {
          // The pointer is passed as a parameter, not captured, on purpose. A coroutine copies its
          // parameters into its frame, but captures stay in the lambda object, here a temporary
          // that is gone by the time the task resumes after a suspension.
          return [](std::shared_ptr<AppLinks> links) -> Task<std::optional<std::string>> {
            // A platform without app links simply has no initial link.
            if (!links) co_return std::nullopt;
            co_return co_await links->getInitialLink();
          }(links);
        });
  });
  locator.registerLazySingleton<AnalyticsBatchScheduler>([] {
    return std::make_shared<AnalyticsBatchScheduler>(std::make_shared<AnalyticsOfflineQueue>(sl().get<PreferencesStore>()),
                                                     sl().get<ConnectivityStatusNotifier>());
  });
  locator.registerLazySingleton<AnalyticsGlobalProperties>([package = platform->packageInfo, device = platform->deviceInfo] {
    // The time zone is given as a function that reads ProcessValues at each call, so a zone set or
    // changed after construction is still picked up.
    return std::make_shared<AnalyticsGlobalProperties>(AnalyticsGlobalProperties::Deps{
        .online = sl().get<ConnectivityStatusNotifier>(),
        .settings = sl().get<SettingsDataNotifier>(),
        .localUser = localUser,
        .preferences = sl().get<ISharedPreferenceService>(),
        .staticProperties = [package, device] { return staticProperties(package, device); },
        .tracker = sl().get<IAcquisitionTracker>(),
        .timeZoneName = [] { return ProcessValues::currentTimeZone; }});
  });
  locator.registerLazySingleton<IAnalyticsService>([] {
    // Most dependencies are fixed here, but the user, the consent manager and the app version are
    // functions, read when needed. The recorder's project id is the exception among the
    // process-wide values: it is worked out once, now.
    return std::make_shared<AnalyticsServiceImpl>(AnalyticsServiceImpl::Deps{
        .firebase = sl().get<AnalyticsSink>(),
        .amplitude = sl().get<ProductAnalyticsSink>(),
        .recorder = sl().get<SessionRecorder>(),
        .config = sl().get<IAppRemoteConfig>(),
        .tracker = sl().get<IAcquisitionTracker>(),
        .globals = sl().get<AnalyticsGlobalProperties>(),
        .scheduler = sl().get<AnalyticsBatchScheduler>(),
        .localUser = localUser,
        .consent = []() -> std::shared_ptr<IConsentManager> {
          // Looked up at each call because the consent manager may be registered later than
          // analytics is built, or be gone again; the service then receives null.
          return sl().isRegistered<IConsentManager>() ? sl().get<IConsentManager>() : nullptr;
        },
        .appVersion = [] { return ProcessValues::appVersion; },
        .recorderProjectId = recorderProjectId()});
  });

  // Consent: the ads SDK's consent layer over the platform's prompts.
  locator.registerLazySingleton<AdMobService>([] {
    // The context is asked for through a function, since the one current at construction may no
    // longer be the one on screen when a form is shown.
    return std::make_shared<GoogleAdMobService>(sl().get<ConsentPlatform>(),
                                                [] { return navigatorKey().currentContext(); });
  });
  // A consent manager registered before this call is kept, which lets a caller put its own in
  // place first.
  if (!locator.isRegistered<IConsentManager>()) {
    locator.registerLazySingleton<IConsentManager>([] {
      // Analytics is fetched inside the function, not here: fetching it now would tie building
      // consent to building analytics. There is no registration check, so the analytics service
      // must still be registered when events are discarded.
      return std::make_shared<SimpleConsentManager>(SimpleConsentManager::Deps{
          .ads = sl().get<AdMobService>(),
          .preferences = sl().get<ISharedPreferenceService>(),
          .discardPendingEvents = [] { sl().get<IAnalyticsService>()->discardPendingEvents(); }});
    });
  }

  // The feedback tool, its use cases and the survey timing.
  locator.registerLazySingleton<IGleapSdkManager>(
      [] { return std::make_shared<GleapSdkManager>(sl().get<FeedbackTool>(), mayCollect); });
  locator.registerLazySingleton<GleapOpenTutorialUseCase>(
      [] { return std::make_shared<GleapOpenTutorialUseCase>(sl().get<IGleapSdkManager>()); });
  locator.registerLazySingleton<GleapChatWithSupportUseCase>(
      [] { return std::make_shared<GleapChatWithSupportUseCase>(sl().get<IGleapSdkManager>()); });
  locator.registerLazySingleton<GleapSurveyEligibilityManager>([] {
    // Shares the one feedback manager with the use cases above, so all of them go through the same
    // mayCollect check.
    return std::make_shared<GleapSurveyEligibilityManager>(sl().get<IGleapSdkManager>(),
                                                           sl().get<ISharedPreferenceService>());
  });

  // The attribution bridge (the channel itself is registered with the error mapping).
  locator.registerLazySingleton<MetaAdsService>(
      [] { return std::make_shared<MetaAdsService>(sl().get<AttributionChannel>(), mayCollect); });

  // The device's privacy options: the consent form again (on the loop, through the app-wide
  // consent manager; nothing is asked once the app has shut down).
  sl().get<ConsentPlatform>()->setPrivacyOptionsListener([] {
    // Checked at each call because the listener sits on the platform object and can outlast the
    // consent manager's registration.
    if (!sl().isRegistered<IConsentManager>()) return;
    // The listener is a plain function and cannot await the review, so it hands the task to the
    // clock's executor and returns.
    spawn(clock().executor(), sl().get<IConsentManager>()->reviewPrivacyChoices(), "privacy options");
  });

  registerRatingDependencies([] { return Utils::openStoreListing(); });
  registerDiscoveryPromptDependencies();
}

}  // namespace plannora
