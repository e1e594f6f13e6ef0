#pragma once
// Test fixtures of the analytics layer. PhoneStores: the preference stores over a fresh data
// directory, which restart() opens again from their files (what survives a restart of the
// app). AnalyticsRig: the whole pipeline as start-up wires it, over recording SDK stand-ins,
// a scripted consent platform, remote configuration from the data directory and a connectivity
// flag; start() runs the defaults, init() and (optionally) the consent answers; rebuild()
// makes a new pipeline over the same stores, as the next start of the app does. The loop and
// its clock are the caller's (a WidgetTester's, or a ManualClock installed for the test).
#include <memory>

#include "lib/design/design_testing.h"
#include "lib/managers/acquisition_tracker.h"
#include "lib/managers/analytics_batch_scheduler.h"
#include "lib/managers/analytics_global_properties.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/app_remote_config.h"
#include "lib/managers/consent_manager.h"
#include "lib/services/app_cache_manager.h"
#include "lib/ui_common/screen_host_testing.h"
#include "lib/services/shared_preference_service.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"
#include "platform/device/temp_data_dir.h"
#include "platform/sdk/analytics_sink.h"
#include "platform/sdk/consent_platform.h"
#include "platform/sdk/product_analytics_sink.h"
#include "platform/sdk/remote_config_source.h"
#include "platform/sdk/session_recorder.h"
#include "platform/ui/layout_boxes.h"

namespace plannora::testing {

// A ScreenHost whose navigator sits inside the app's theme (the prompts use its colours).
struct ThemedScreenHost : ScreenHost {
  explicit ThemedScreenHost(PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
    // The plain navigator goes first: its keys move to the themed one.
    tester.pumpWidget(ui::SizedBox{});
    tester.pumpWidget(themed(theme, ui::Navigator{.key = navigatorKey,
                                                  .pages = {ui::Page{.key = "home", .name = "home",
                                                                     .child = ScreenBody{.key = screenKey}}}}));
  }
};

struct PhoneStores {
  TempDataDir data;
  std::shared_ptr<PreferencesStore> prefs;
  std::shared_ptr<SharedPreferenceServiceImpl> preferences;

  PhoneStores() { restart(); }
  void restart() {
    prefs = std::move(*PreferencesStore::open(data.dataDir().preferencesFile()));
    auto keychain = std::shared_ptr<KeychainStore>(std::move(*KeychainStore::open(data.dataDir().keychainFile())));
    preferences = std::make_shared<SharedPreferenceServiceImpl>(prefs, keychain, std::make_shared<AppCacheManager>(), nullptr);
  }
};

struct AnalyticsRig {
  PhoneStores& stores;
  std::shared_ptr<ValueNotifier<bool>> online = std::make_shared<ValueNotifier<bool>>(true);
  std::shared_ptr<RecordingAnalyticsSink> firebase = std::make_shared<RecordingAnalyticsSink>();
  std::shared_ptr<RecordingProductAnalyticsSink> amplitude = std::make_shared<RecordingProductAnalyticsSink>();
  std::shared_ptr<RecordingSessionRecorder> recorder = std::make_shared<RecordingSessionRecorder>();
  std::shared_ptr<FileRemoteConfigSource> remote = std::make_shared<FileRemoteConfigSource>(stores.data.path());
  std::shared_ptr<ScriptedConsentPlatform> platform = std::make_shared<ScriptedConsentPlatform>();
  // The root navigator's context for the tracking explanation; none: no dialog shows.
  std::function<ui::BuildContext*()> navigator;
  UserModel storedUser;
  std::shared_ptr<AppRemoteConfigImpl> config;
  std::shared_ptr<SimpleConsentManager> consent;
  std::shared_ptr<AcquisitionTrackerImpl> tracker;
  std::shared_ptr<AnalyticsBatchScheduler> scheduler;
  std::shared_ptr<AnalyticsServiceImpl> service;

  explicit AnalyticsRig(PhoneStores& s) : stores(s) { rebuild(); }

  // A new pipeline over the same stores and SDK stand-ins (the next start of the app).
  void rebuild() {
    service.reset();
    scheduler.reset();
    config = std::make_shared<AppRemoteConfigImpl>(remote);
    auto ads = std::make_shared<GoogleAdMobService>(platform, [this] { return navigator ? navigator() : nullptr; });
    consent = std::make_shared<SimpleConsentManager>(SimpleConsentManager::Deps{
        .ads = ads, .preferences = stores.preferences, .discardPendingEvents = [this] {
          if (service) service->discardPendingEvents();
        }});
    tracker = std::make_shared<AcquisitionTrackerImpl>(stores.preferences, nullptr);
    scheduler = std::make_shared<AnalyticsBatchScheduler>(std::make_shared<AnalyticsOfflineQueue>(stores.prefs), online);
    auto globals = std::make_shared<AnalyticsGlobalProperties>(AnalyticsGlobalProperties::Deps{
        .online = online,
        .localUser = [this]() -> Task<UserModel> { co_return storedUser; },
        .preferences = stores.preferences,
        .staticProperties = [] { return boost::json::object{{"platform", "ios"}, {"app_version", "1.0.0"}}; },
        .tracker = tracker,
        .timeZoneName = [] { return std::string("Europe/Berlin"); }});
    service = std::make_shared<AnalyticsServiceImpl>(AnalyticsServiceImpl::Deps{
        .firebase = firebase,
        .amplitude = amplitude,
        .recorder = recorder,
        .config = config,
        .tracker = tracker,
        .globals = globals,
        .scheduler = scheduler,
        .localUser = [this]() -> Task<UserModel> { co_return storedUser; },
        .consent = [this]() -> std::shared_ptr<IConsentManager> { return consent; },
        .appVersion = [] { return std::string("1.0.0"); }});
  }

  // What start-up does before any event: defaults, the tracker, init.
  Task<void> start() {
    co_await config->initializeAndFetch();
    co_await tracker->init();
    co_await service->init();
  }

  // The names the analytics service was delivered, in order.
  std::vector<std::string> delivered() const { return firebase->eventNames(); }
  std::size_t queued() const { return scheduler->queue().length(); }
};

}  // namespace plannora::testing
