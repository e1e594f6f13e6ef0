#pragma once
// AppPlatform: everything the app is given from outside before start-up: the loop, the data
// directory, the backend the host started, and the stand-ins for the phone's outside services.
// runApp() fills it from the host; tests fill it with recorders and scripted answers.
//
// Lifetime: shared by start-up and the registrations for the whole run. Threading: the loop.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "lib/app/time_zone_service_impl.h"
#include "platform/core/service_locator.h"
#include "platform/core/task.h"
#include "platform/device/connectivity_monitor.h"
#include "platform/device/url_opener.h"
#include "platform/sdk/analytics_sink.h"
#include "platform/sdk/app_links.h"
#include "platform/sdk/channel_invoker.h"
#include "platform/sdk/consent_platform.h"
#include "platform/sdk/crash_reporter.h"
#include "platform/sdk/feedback_tool.h"
#include "platform/sdk/package_info.h"
#include "platform/sdk/product_analytics_sink.h"
#include "platform/sdk/remote_config_source.h"
#include "platform/sdk/service_readiness.h"
#include "platform/sdk/session_recorder.h"
#include "platform/sdk/system_chrome.h"
#include "platform/ui/go_router.h"
#include "platform/ui/widget.h"

namespace plannora {

struct AppPlatform {
  Executor executor;
  std::filesystem::path dataDir;
  // The host's backend; wins over the environment file's BASE_URL when not empty.
  std::string backendUrl;

  std::shared_ptr<CrashReporter> crashReporter;
  std::shared_ptr<ServiceReadiness> readiness;
  std::shared_ptr<RemoteConfigSource> remoteConfig;
  std::shared_ptr<AnalyticsSink> analytics;
  // The product-analytics service, the session recorder, the consent prompts of the platform
  // and the feedback tool; each one left null gets a recording or scripted stand-in.
  std::shared_ptr<ProductAnalyticsSink> productAnalytics;
  std::shared_ptr<SessionRecorder> sessionRecorder;
  std::shared_ptr<ConsentPlatform> consentPlatform;
  std::shared_ptr<FeedbackTool> feedbackTool;
  std::shared_ptr<AppLinks> appLinks;
  std::shared_ptr<SystemChrome> systemChrome;
  ChannelInvoker channels;
  PackageInfo packageInfo;
  DeviceInfo deviceInfo;
  std::shared_ptr<UrlOpener> urlOpener;
  std::shared_ptr<ConnectivityMonitor> connectivity;
  TimeZoneServiceImpl::DeviceZoneReader deviceZone;
  // The host's own device services (pickers, share sheet, permissions, store review, ...); each
  // one found here is registered instead of its headless stand-in. Null: none.
  ServiceLocator* hostServices = nullptr;

  // The app's router (the route table); made when the root widget is first built.
  std::function<std::shared_ptr<ui::GoRouter>()> makeRouter;
  // Puts the app's root widget on the screen (the host view's attach).
  std::function<void(ui::Widget)> show;
};

}  // namespace plannora
