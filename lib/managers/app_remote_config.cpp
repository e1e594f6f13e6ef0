#include "lib/managers/app_remote_config.h"

#include <chrono>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "platform/core/delay.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

boost::json::object defaultOnboardingSlidesJson() {
  auto slide = [](const char* image, const char* title, const char* subtitle) {
    return boost::json::object{{"image", image}, {"title", title}, {"subtitle", subtitle}};
  };
  return {{"slides",
           boost::json::array{
               slide("assets/images/image1.png", "Stay Connected with Family Connect",
                     "Family Connect gives you a clear view of your child’s schedule & workload - so you can be the "
                     "support they need, exactly when they need it."),
               slide("assets/images/image2.png", "Help Them Stay on Track",
                     "Track their progress and workload at a glance, and help them build stronger study habits as "
                     "they grow more independent."),
               slide("assets/images/image3.png", "Boost Their Academic Success",
                     "Equip your child with powerful tools to stay focused, manage their time, and perform at their "
                     "best - at school, university, and beyond.")}}};
}

}  // namespace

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
      {"onboarding_slides", boost::json::serialize(defaultOnboardingSlidesJson())},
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

OnboardingSlides AppRemoteConfigImpl::onboardingSlides() const {
  const OnboardingSlides fallback = OnboardingSlides::fromJson(defaultOnboardingSlidesJson());
  if (!source_) return fallback;
  try {
    boost::system::error_code ec;
    const boost::json::value value = boost::json::parse(source_->getString("onboarding_slides"), ec);
    if (ec || !value.is_object()) return fallback;
    OnboardingSlides slides = OnboardingSlides::fromJson(value);
    return slides == OnboardingSlides::empty ? fallback : slides;
  } catch (const std::exception& e) {
    log::debug("remote config onboarding_slides: {}", e.what());
    return fallback;
  }
}

}  // namespace plannora
