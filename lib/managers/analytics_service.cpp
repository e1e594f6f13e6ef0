#include "lib/managers/analytics_service.h"

namespace plannora {

bool AnalyticsServiceImpl::enabled(const std::string& name) const {
  if (!config_) return true;
  return config_->analyticsSdkEnabled() && !config_->disabledAnalyticsEventNames().contains(name);
}

Task<void> AnalyticsServiceImpl::setUser(std::optional<std::string> userId) {
  sink_->setUserId(std::move(userId));
  co_return;
}

void AnalyticsServiceImpl::logAppEvent(const std::string& name, const boost::json::object& parameters) {
  if (enabled(name)) sink_->logEvent(name, parameters);
}

void AnalyticsServiceImpl::logAppOpen() {
  if (enabled("app_open")) sink_->logAppOpen();
}

}  // namespace plannora
