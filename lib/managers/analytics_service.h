#pragma once
// IAnalyticsService: the one way the app reports product events, identifies the signed-in user
// to the analytics services, clears that identity on sign-out, logs the app-open event, sends
// the rating and fires the in-app-messaging triggers.
//
// AnalyticsServiceImpl, for each event (logAppEvent):
//   1. leaves out parameters without a value; a catalogue event logged by name gets the
//      catalogue's "description" and "timestamp"; e-mail addresses in texts become "[email]";
//   2. drops it when consent does not allow collection (nothing at all leaves: not even the
//      session recorder hears of it);
//   3. hands it to the session recorder (a name starting with "/" is a screen), whatever
//      remote configuration says; the recorder starts recording at the first such event, so a
//      session is never recorded before consent;
//   4. drops it when remote configuration switches analytics off or disables its name;
//   5. adds the global properties (the event's own win) and queues it with the time it was
//      accepted; the batch scheduler sends the queue to both analytics services.
// Collection is allowed only when the remote switch is on, a consent manager is registered and
// it says so. setUser, the attribution hand-over, the app-open event, the rating and the
// triggers ask the same question first: before consent nobody is identified. An error of an
// analytics service never reaches the caller.
//
// Lifetime: an app-wide singleton; its task scope (the last member) ends its work with it.
// Threading: the loop.
//
// Example:
//   auto event = AnalyticsEvents::weekBuilt(6);
//   analytics->logAppEvent(event.name, event.properties);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/managers/acquisition_tracker.h"
#include "lib/managers/analytics_batch_scheduler.h"
#include "lib/managers/analytics_events.h"
#include "lib/managers/analytics_global_properties.h"
#include "lib/managers/app_remote_config.h"
#include "lib/managers/consent_manager.h"
#include "lib/model/records/user_model.h"
#include "platform/core/task.h"
#include "platform/core/task_scope.h"
#include "platform/sdk/analytics_sink.h"
#include "platform/sdk/product_analytics_sink.h"
#include "platform/sdk/session_recorder.h"

namespace plannora {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual Task<void> init() = 0;
  // Identifies the locally stored user; none stored: nothing happens. The argument (the id a
  // sign-in just stored, or none at start-up) is not needed: the store is what is identified.
  virtual Task<void> setUser(std::optional<std::string> userId) = 0;
  virtual void logAppEvent(const std::string& name, const boost::json::object& parameters = {}) = 0;
  // As logAppEvent, then the queue is sent at once.
  virtual void logAppEventNow(const std::string& name, const boost::json::object& parameters) {
    logAppEvent(name, parameters);
  }
  // A typed event (never sent at once).
  void logEvent(const AnalyticsEvent& event) { logAppEvent(event.name(), event.properties()); }
  virtual void logInAppMessagingEvent(const std::string& trigger) = 0;
  virtual void logAppOpen() = 0;
  virtual Task<void> syncAcquisitionAttribution() = 0;
  // Clears the identity in both analytics services (sign-out, account deletion).
  virtual Task<void> reset() { co_return; }
  // The rating the user chose (1 to 5), to the analytics service alone, outside the queue.
  virtual void submitRating(int) {}
  // Consent was withdrawn: events accepted before and not yet sent are dropped.
  virtual void discardPendingEvents() {}
  // Whether anything may be collected now (remote switch and consent); what the feedback tool
  // and the attribution bridge ask before they send anything of the user.
  virtual Task<bool> collectionAllowed() { co_return false; }
};

class AnalyticsServiceImpl final : public IAnalyticsService {
 public:
  struct Deps {
    std::shared_ptr<AnalyticsSink> firebase;
    std::shared_ptr<ProductAnalyticsSink> amplitude;
    std::shared_ptr<SessionRecorder> recorder;
    std::shared_ptr<IAppRemoteConfig> config;
    std::shared_ptr<IAcquisitionTracker> tracker;
    std::shared_ptr<AnalyticsGlobalProperties> globals;
    std::shared_ptr<AnalyticsBatchScheduler> scheduler;
    // The locally stored user; the empty user when there is none.
    std::function<Task<UserModel>()> localUser;
    // The registered consent manager, none while none is registered (then nothing is collected).
    std::function<std::shared_ptr<IConsentManager>()> consent;
    // The app version start-up read.
    std::function<std::string()> appVersion;
    // The session recorder's project (the environment's CLARITY_ID); empty: it is not started.
    std::string recorderProjectId;
  };

  explicit AnalyticsServiceImpl(Deps deps) : deps_(std::move(deps)) {}

  Task<void> init() override;
  Task<void> setUser(std::optional<std::string> userId) override;
  void logAppEvent(const std::string& name, const boost::json::object& parameters = {}) override;
  void logAppEventNow(const std::string& name, const boost::json::object& parameters) override;
  void logInAppMessagingEvent(const std::string& trigger) override;
  void logAppOpen() override;
  Task<void> syncAcquisitionAttribution() override;
  Task<void> reset() override;
  void submitRating(int rating) override;
  void discardPendingEvents() override;

  Task<bool> collectionAllowed() override;
  // Whether consent allows collecting (a consent manager is registered and says so).
  Task<bool> consented();
  // Accepts one event (the steps above); what logAppEvent launches.
  Task<void> accept(std::string name, boost::json::object parameters, bool flushImmediately);

 private:
  Task<std::vector<QueuedAnalyticsEvent>> writeBatchToSdks(std::vector<QueuedAnalyticsEvent> events);
  Task<void> whenAllowed(std::string what, std::function<void()> call);

  Deps deps_;
  void startRecorderOnce();

  bool initialised_ = false;
  bool recorderStarted_ = false;
  StreamSubscription attributionSubscription_;
  TaskScope scope_;
};

}  // namespace plannora
