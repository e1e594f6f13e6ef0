#include "lib/managers/app_remote_config.h"

#include <chrono>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "platform/core/delay.h"
#include "platform/core/log.h"

namespace plannora {

boost::json::object AppRemoteConfigImpl::defaults() {
  return {
      {"block_parent_portal", false},
      {"APPLICATION_FORCE_UPDATE_VERSION_IOS", 0},
      {"APPLICATION_FORCE_UPDATE_VERSION_ANDROID", 0},
      {"APPLICATION_SOFT_UPDATE_VERSION_IOS", 0},
      {"APPLICATION_SOFT_UPDATE_VERSION_ANDROID", 0},
      {"rating_min_launch_count", 3},
      {"rating_days_between_requests", 30},
      {"analytics_sdk_enabled", true},
      {"disabled_analytics_event_names", "[]"},
  };
}

Task<void> AppRemoteConfigImpl::initializeAndFetch() {
  try {
    source_->setDefaults(defaults());
  } catch (const std::exception& e) {
    log::debug("remote config defaults: {}", e.what());
  }
  co_await fetch();
}

Task<void> AppRemoteConfigImpl::reFetch() { co_await fetch(); }

Task<void> AppRemoteConfigImpl::fetch() {
  try {
    Task<void> fetching = source_->fetchAndActivate();
    co_await withTimeout(std::move(fetching), std::chrono::seconds(25));
  } catch (const std::exception& e) {
    log::debug("remote config fetch: {}", e.what());
  }
}

std::int64_t AppRemoteConfigImpl::forceUpdateVersionCode() const {
  return source_->getInt("APPLICATION_FORCE_UPDATE_VERSION_IOS");
}
std::int64_t AppRemoteConfigImpl::softUpdateVersionCode() const {
  return source_->getInt("APPLICATION_SOFT_UPDATE_VERSION_IOS");
}
bool AppRemoteConfigImpl::blockParentPortal() const { return source_->getBool("block_parent_portal"); }
bool AppRemoteConfigImpl::analyticsSdkEnabled() const { return source_->getBool("analytics_sdk_enabled"); }
std::int64_t AppRemoteConfigImpl::ratingDaysBetweenRequests() const {
  return source_->getInt("rating_days_between_requests");
}

std::set<std::string> AppRemoteConfigImpl::disabledAnalyticsEventNames() const {
  boost::system::error_code ec;
  boost::json::value names = boost::json::parse(source_->getString("disabled_analytics_event_names"), ec);
  std::set<std::string> result;
  if (ec || !names.is_array()) return result;
  for (const auto& name : names.as_array()) {
    result.insert(name.is_string() ? std::string(name.as_string()) : boost::json::serialize(name));
  }
  return result;
}

}  // namespace plannora
