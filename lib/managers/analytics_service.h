#pragma once
// IAnalyticsService: the app's product analytics as the shell uses it: start-up, the signed-in
// user, named events, the app-open event, the in-app-messaging triggers and the attribution
// hand-over. AnalyticsServiceImpl forwards to the analytics SDK stand-in (AnalyticsSink) and
// drops every event while remote configuration switches analytics off or disables its name.
//
// Lifetime: an app-wide singleton. Threading: the loop.
//
// Example:
//   analytics->logInAppMessagingEvent("on_foreground");
#include <memory>
#include <string>

#include <boost/json/object.hpp>

#include "lib/managers/app_remote_config.h"
#include "platform/core/task.h"
#include "platform/sdk/analytics_sink.h"

namespace plannora {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual Task<void> init() = 0;
  // Hands the stored user's id to the SDK (none when signed out).
  virtual Task<void> setUser(std::optional<std::string> userId) = 0;
  virtual void logAppEvent(const std::string& name, const boost::json::object& parameters = {}) = 0;
  virtual void logInAppMessagingEvent(const std::string& trigger) = 0;
  virtual void logAppOpen() = 0;
  virtual Task<void> syncAcquisitionAttribution() = 0;
};

class AnalyticsServiceImpl final : public IAnalyticsService {
 public:
  AnalyticsServiceImpl(std::shared_ptr<AnalyticsSink> sink, std::shared_ptr<IAppRemoteConfig> config)
      : sink_(std::move(sink)), config_(std::move(config)) {}

  Task<void> init() override { co_return; }
  Task<void> setUser(std::optional<std::string> userId) override;
  void logAppEvent(const std::string& name, const boost::json::object& parameters = {}) override;
  void logInAppMessagingEvent(const std::string& trigger) override { sink_->triggerInAppMessage(trigger); }
  void logAppOpen() override;
  Task<void> syncAcquisitionAttribution() override { co_return; }

 private:
  bool enabled(const std::string& name) const;

  std::shared_ptr<AnalyticsSink> sink_;
  std::shared_ptr<IAppRemoteConfig> config_;
};

}  // namespace plannora
