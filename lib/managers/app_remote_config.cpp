/*
 * Turns a key-value remote-configuration source into typed settings for the app. The built-in
 * defaults go to the source first, a time-limited fetch then lets server values replace them, and
 * the getters read the source on each call without keeping a copy. Structured settings travel as
 * JSON text and are parsed at the moment of reading. Only the constructor and onboardingSlides()
 * accept a null source; the fetches and the other getters that read it require one.
 */
#include "lib/managers/app_remote_config.h"

#include <chrono>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "lib/managers/built_in_texts.h"
#include "lib/managers/remote_config_defaults.h"
#include "platform/core/delay.h"
#include "platform/core/log.h"

namespace plannora {

boost::json::object AppRemoteConfigImpl::defaults() {
  boost::json::object en;
  for (const auto& [key, text] : builtInEnglishTexts()) en[key] = text;
  // Lists and objects are serialized to text because the readers fetch them with getString and
  // parse them again. The defaults are chosen to be inert: "[]" disables no event name, and an
  // update level of 0 is never above a build number, so no update is demanded until the server
  // sets one.
  return {
      {"subject_colors", boost::json::serialize(defaultSubjectColorsJson())},
      {"onboarding_slides", boost::json::serialize(defaultOnboardingSlidesJson())},
      {"parent_portal_about_content", boost::json::serialize(defaultParentPortalAboutContentJson())},
      {"block_parent_portal", false},
      {"APPLICATION_FORCE_UPDATE_VERSION_IOS", 0},
      {"APPLICATION_FORCE_UPDATE_VERSION_ANDROID", 0},
      {"APPLICATION_SOFT_UPDATE_VERSION_IOS", 0},
      {"APPLICATION_SOFT_UPDATE_VERSION_ANDROID", 0},
      {"rating_min_launch_count", 3},
      {"rating_days_between_requests", 30},
      {"analytics_sdk_enabled", true},
      {"disabled_analytics_event_names", "[]"},
      {"en", boost::json::serialize(en)},
  };
}

AppRemoteConfigImpl::AppRemoteConfigImpl(std::shared_ptr<RemoteConfigSource> source) : source_(std::move(source)) {
  // Tests the member, since the parameter has been moved from and is empty by now.
  if (source_) source_->setDefaults(defaults());
}

Task<void> AppRemoteConfigImpl::initializeAndFetch() {
  try {
    source_->setDefaults(defaults());
    source_->setConfigSettings(std::chrono::seconds(20), std::chrono::seconds(1));
  } catch (const std::exception& e) {
    log::debug("remote config defaults: {}", e.what());
    // Leaves without fetching when the defaults or settings could not be applied.
    co_return;  // what was set so far stays
  }
  co_await fetch();
}

std::map<std::string, std::string> AppRemoteConfigImpl::valuesEN() { return builtInEnglishTexts(); }

Task<void> AppRemoteConfigImpl::reFetch() { co_await fetch(); }

Task<void> AppRemoteConfigImpl::fetch() {
  try {
    Task<void> fetching = source_->fetchAndActivate();
    // The outer limit is longer than the 20 seconds given to the source, so the source's own
    // time-out normally ends a slow fetch first. A failure is only logged, so callers cannot tell
    // it from success.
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
  // Parsing with an error code does not throw, so malformed or empty text ends here with an empty
  // set.
  if (ec || !names.is_array()) return result;
  for (const auto& name : names.as_array()) {
    // A string is taken as it is, because serializing it would add quotes and it would match no
    // event name. Other elements become their JSON text: the number 5 disables the event "5".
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
    // An object can parse well and still hold no slides; the built-in set then keeps the
    // onboarding from being empty.
    return slides == OnboardingSlides::empty ? fallback : slides;
  } catch (const std::exception& e) {
    log::debug("remote config onboarding_slides: {}", e.what());
    return fallback;
  }
}

}  // namespace plannora
