#pragma once
// ScopedNavigatorService: registers the navigation service (NavigatorImpl over an analytics
// service that records event names) for a test's life, as start-up does for the app. Pages
// wrapped in GoRouteWrapper log their exit through it.
#include <memory>
#include <string>
#include <vector>

#include "lib/app/navigator_impl.h"
#include "platform/core/service_locator.h"

namespace plannora::testing {

class RecordingAnalyticsService final : public IAnalyticsService {
 public:
  std::vector<std::string> events;
  std::vector<boost::json::object> properties;  // each event's, in the order of `events`
  Task<void> init() override { co_return; }
  Task<void> setUser(std::optional<std::string>) override { co_return; }
  void logAppEvent(const std::string& name, const boost::json::object& parameters) override {
    events.push_back(name);
    properties.push_back(parameters);
  }
  void logInAppMessagingEvent(const std::string&) override {}
  void logAppOpen() override {}
  Task<void> syncAcquisitionAttribution() override { co_return; }
};

struct ScopedNavigatorService {
  std::shared_ptr<RecordingAnalyticsService> analytics = std::make_shared<RecordingAnalyticsService>();
  ScopedNavigatorService() { sl().registerSingleton<INavigator>(std::make_shared<NavigatorImpl>(analytics)); }
  ~ScopedNavigatorService() { sl().unregister<INavigator>(); }
  ScopedNavigatorService(const ScopedNavigatorService&) = delete;
  ScopedNavigatorService& operator=(const ScopedNavigatorService&) = delete;
};

}  // namespace plannora::testing
