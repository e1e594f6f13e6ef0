#pragma once
// IAppRemoteConfig: the values the server may change without a release, each with its built-in
// default: the update levels, the parent-portal block, the analytics switches, the rating
// interval and the parent onboarding's slides. AppRemoteConfigImpl hands all 13 defaults to the
// remote-configuration service (fetch time-out 20 s, minimum interval 1 s), fetches (at most
// 25 seconds; errors swallowed, so the previous values stay) and reads every value afresh on
// each call, so a re-fetch shows at the next read. A value that cannot be read as its kind
// gives the default's reading (disabled names: none; slides: the built-in three).
//
// Lifetime: an app-wide singleton. Threading: the loop.
//
// Example:
//   spawn(ex, config->initializeAndFetch(), "remote config");
//   if (build < config->forceUpdateVersionCode()) showRequiredUpdate();
#include <map>
#include <memory>
#include <set>
#include <string>

#include "lib/model/records/app_tutorial_model.h"
#include "platform/core/task.h"
#include "platform/sdk/remote_config_source.h"

namespace plannora {

class IAppRemoteConfig {
 public:
  virtual ~IAppRemoteConfig() = default;
  virtual Task<void> initializeAndFetch() = 0;
  virtual Task<void> reFetch() = 0;
  virtual std::int64_t forceUpdateVersionCode() const = 0;
  virtual std::int64_t softUpdateVersionCode() const = 0;
  virtual bool blockParentPortal() const = 0;
  virtual bool analyticsSdkEnabled() const = 0;
  virtual std::set<std::string> disabledAnalyticsEventNames() const = 0;
  virtual std::int64_t ratingDaysBetweenRequests() const = 0;
  virtual OnboardingSlides onboardingSlides() const = 0;
};

class AppRemoteConfigImpl final : public IAppRemoteConfig {
 public:
  // The defaults are handed over at once too, so a value read before the first fetch starts
  // (an event logged at start-up) reads its default rather than the service's zero.
  explicit AppRemoteConfigImpl(std::shared_ptr<RemoteConfigSource> source);

  // Sets the defaults, then fetches (at most 25 seconds).
  Task<void> initializeAndFetch() override;
  // Fetches again (at most 25 seconds).
  Task<void> reFetch() override;
  std::int64_t forceUpdateVersionCode() const override;
  std::int64_t softUpdateVersionCode() const override;
  bool blockParentPortal() const override;
  bool analyticsSdkEnabled() const override;
  // The JSON array of "disabled_analytics_event_names", each element as text; anything else: none.
  std::set<std::string> disabledAnalyticsEventNames() const override;
  std::int64_t ratingDaysBetweenRequests() const override;
  // "onboarding_slides" read as a slide set; malformed or without slides: the built-in three.
  OnboardingSlides onboardingSlides() const override;

  // Every key with its built-in default, in the order they are handed over.
  static boost::json::object defaults();
  // The built-in English texts (the localisation layer's only language).
  static std::map<std::string, std::string> valuesEN();

 private:
  Task<void> fetch();

  std::shared_ptr<RemoteConfigSource> source_;
};

}  // namespace plannora
