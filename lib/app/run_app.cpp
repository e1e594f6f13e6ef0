#include "lib/app/run_app.h"

#include "lib/app/app_pages.h"
#include "lib/app/run_main.h"
#include "lib/shell/flavor.h"
#include "platform/core/clock.h"
#include "platform/core/version.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/ui/host_view.h"

namespace plannora {

namespace {

// The host's stand-ins for the phone's outside services, over the data directory.
// The host's implementation of T when it offers one, else `fallback`.
template <class T>
std::shared_ptr<T> fromHost(HostBridge& host, std::shared_ptr<T> fallback) {
  // The caller has already constructed `fallback` by the time this runs, even if the host's own
  // service is the one returned.
  ServiceLocator* services = host.platformServices();
  return services && services->isRegistered<T>() ? services->get<T>() : std::move(fallback);
}

// The result holds closures that refer to `host` and `view` without owning them, so they are
// usable only while those two objects live.
std::shared_ptr<AppPlatform> hostPlatform(HostBridge& host, ui::HostView& view) {
  const std::filesystem::path dataDir = host.settings().dataDir;
  const SdkSettings sdk = SdkSettings::load(dataDir);
  auto platform = std::make_shared<AppPlatform>();
  *platform = AppPlatform{
      .executor = host.executor(),
      .dataDir = dataDir,
      .backendUrl = host.settings().backendUrl,
      .crashReporter = std::make_shared<FileCrashReporter>(dataDir / "crash_reports.log"),
      .readiness = std::make_shared<ScriptedServiceReadiness>(sdk.servicesReady ? ScriptedServiceReadiness::Answer::ready
                                                                                : ScriptedServiceReadiness::Answer::never),
      .remoteConfig = std::make_shared<FileRemoteConfigSource>(dataDir),
      .analytics = std::make_shared<FileAnalyticsSink>(dataDir),
      .productAnalytics = std::make_shared<FileProductAnalyticsSink>(dataDir),
      .sessionRecorder = std::make_shared<FileSessionRecorder>(dataDir),
      .consentPlatform = fromHost<ConsentPlatform>(host, std::make_shared<ScriptedConsentPlatform>()),
      .feedbackTool = fromHost<FeedbackTool>(host, std::make_shared<FileFeedbackTool>(dataDir)),
      .appLinks = fromHost<AppLinks>(host, std::make_shared<AppLinkSource>(sdk.initialLink)),
      .systemChrome = std::make_shared<SystemChrome>(),
      .channels = [&host](std::string channel, std::string method, boost::json::value args) {
        return host.invokeMethod(std::move(channel), std::move(method), std::move(args));
      },
      .packageInfo = {.version = kVersion, .buildNumber = sdk.buildNumber},
      .deviceInfo = {.systemVersion = kVersion, .identifierForVendor = dataDir.filename().string()},
      .urlOpener = fromHost<UrlOpener>(host, std::make_shared<HeadlessUrlOpener>()),
      .connectivity = fromHost<ConnectivityMonitor>(host, std::make_shared<ConnectivityMonitor>()),
      .deviceZone = &TimeZoneServiceImpl::systemZone,
      .hostServices = host.platformServices(),
      .makeRouter = [] { return AppPages::routes(); },
      .show = [&view](ui::Widget root) { view.attach(std::move(root)); }};
  return platform;
}

}  // namespace

int runApp(HostBridge& host, std::shared_ptr<Clock> clock) {
  // A clock the host gives stays installed after the App is gone: the host still frees the
  // work the App left on the loop, and that work may ask for the clock as it goes.
  const bool ownClock = !clock;
  // This moves `clock` away and leaves it null, which is why ownClock is worked out beforehand.
  setClock(clock ? std::move(clock) : std::make_shared<SystemClock>(host.executor()));
  // A production host always wins. Otherwise a flavour that is already set is kept, and dev is
  // only the default for an unset one.
  if (host.settings().flavour == HostFlavour::production) {
    F::useProduction();
  } else if (!F::appFlavor) {
    F::appFlavor = Flavor::dev;
  }
  int code = 0;
  {
    // The view must exist before hostPlatform captures it. The inner block destroys it once the
    // loop has returned, before shutdownApp runs.
    ui::HostView view(host);
    startApp(hostPlatform(host, view));
    code = host.run();
  }
  shutdownApp();
  // Done after shutdownApp, so a clock is still installed during teardown.
  if (ownClock) setClock(nullptr);
  return code;
}

}  // namespace plannora
