#pragma once
// AppServices: the app-wide registrations of start-up (registerDependencies) over a fresh data
// directory and recording stand-ins, for tests that show the app's real pages. The backend
// address goes nowhere (port 9); pages that must reach a backend start their own.
//
//   ui::WidgetTester tester;
//   testing::AppServices services(tester.executor());
//   tester.pumpWidget(ui::GoRouterView{.router = AppPages::create()});
#include <fstream>
#include <memory>

#include "lib/app/register_dependencies.h"
#include "lib/app/run_main.h"
#include "lib/managers/analytics_service.h"
#include "lib/shell/flavor.h"
#include "platform/core/service_locator.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::testing {

struct AppServices {
  TempDataDir data;
  std::shared_ptr<AppPlatform> platform = std::make_shared<AppPlatform>();
  std::shared_ptr<RecordingCrashReporter> crashes = std::make_shared<RecordingCrashReporter>();
  std::shared_ptr<RecordingAnalyticsSink> analytics = std::make_shared<RecordingAnalyticsSink>();
  std::shared_ptr<FileRemoteConfigSource> remoteConfig = std::make_shared<FileRemoteConfigSource>(data.path());

  explicit AppServices(Executor loop, std::string backendUrl = "http://127.0.0.1:9") {
    std::ofstream(data.path() / "test.env") << "BASE_URL=" << backendUrl
                                            << "\nTITLE=Plannora\nIOS_BUNDLE_ID=1\nIMAGES_BASE_URL=http://img/\n"
                                               "WEB_CLIENT_ID=w\nCLIENT_ID=c\nCLARITY_ID=k\n";
    F::appFlavor = Flavor::dev;
    F::loadFile(data.path() / "test.env");
    *platform = AppPlatform{
        .executor = loop,
        .dataDir = data.path(),
        .backendUrl = backendUrl,
        .crashReporter = crashes,
        .readiness = std::make_shared<ScriptedServiceReadiness>(),
        .remoteConfig = remoteConfig,
        .analytics = analytics,
        .appLinks = std::make_shared<AppLinkSource>(),
        .systemChrome = std::make_shared<SystemChrome>(),
        .packageInfo = {.version = "1.0.0", .buildNumber = "120"},
        .urlOpener = std::make_shared<HeadlessUrlOpener>(),
        .connectivity = std::make_shared<ConnectivityMonitor>(),
        .deviceZone = []() -> Task<std::string> { co_return "Europe/Berlin"; }};
    initializeDependencies(platform);
    registerGlobalDependencies();
    initializeAppCubit();
    // A phone whose consent questions were answered (outside the GDPR region), so a launch goes
    // straight on; each analytics event is delivered as soon as it is accepted, so a screen test
    // reads what a screen reported right after it.
    auto preferences = sl().get<ISharedPreferenceService>();
    preferences->setConsentPrivacyScreenShown(true);
    preferences->setConsentGdprGiven(true);
    preferences->setConsentGdprResponded();
    preferences->setConsentAttResponded();
    sl().get<AnalyticsBatchScheduler>()->setBatchSize(1);
    spawn(loop, sl().get<IAnalyticsService>()->init(), "analytics init");
  }
  ~AppServices() {
    shutdownApp();
    F::resetForTesting();
  }
};

}  // namespace plannora::testing
