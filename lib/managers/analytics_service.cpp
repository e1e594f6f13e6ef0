/*
 * Takes app events through consent, configuration and shared properties to a batch scheduler,
 * which hands them back in batches for Firebase and Amplitude. The public log calls return at once
 * and launch coroutines on scope_; accept() does the work for a single event. User traits, app
 * opens, ratings and in-app triggers skip the queue and go straight to the SDKs after
 * collectionAllowed(). init() must run before batches can be written, as it installs the writer
 * and starts the scheduler. Exceptions from the SDKs are logged and do not reach the caller.
 */
#include "lib/managers/analytics_service.h"

#include <boost/json/serialize.hpp>

#include "lib/managers/analytics_event_builder.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

boost::json::object withoutNulls(const boost::json::object& parameters) {
  boost::json::object copy;
  for (const auto& [key, value] : parameters) {
    if (value.is_null()) continue;
    copy[key] = value.is_string() ? boost::json::value(redactPersonalData(std::string(value.as_string()))) : value;
  }
  return copy;
}

// Removes every slash, not just the leading one: "/parent-portal" becomes "parent-portal" and
// "/a/b" becomes "ab".
std::string withoutSlashes(std::string name) {
  std::erase(name, '/');
  return name;
}

}  // namespace

Task<void> AnalyticsServiceImpl::init() {
  try {
    deps_.firebase->setAnalyticsCollectionEnabled(true);
    co_await deps_.amplitude->isBuilt();
  } catch (const std::exception& e) {
    log::debug("analytics init: {}", e.what());
  }
  // Tested after the await, with no suspension before the flag is set, so of two overlapping
  // init() calls only one installs the writer and the subscription. A failed SDK start still
  // reaches this point.
  if (initialised_) co_return;
  initialised_ = true;
  // The writer and the subscription call into this service, which owns the scheduler and the
  // subscription: both end with it.
  deps_.scheduler->setBatchWriter(
      [this](std::vector<QueuedAnalyticsEvent> events) { return writeBatchToSdks(std::move(events)); });
  deps_.scheduler->start();
  if (deps_.tracker) {
    attributionSubscription_ = deps_.tracker->onAttributionResolved().listen(
        [this](const AcquisitionAttribution&) { scope_.launch("acquisition sync", syncAcquisitionAttribution()); });
  }
}

Task<bool> AnalyticsServiceImpl::collectionAllowed() {
  // No configuration counts as enabled, whereas a missing consent manager counts as refusal in
  // consented().
  if (deps_.config && !deps_.config->analyticsSdkEnabled()) co_return false;
  co_return co_await consented();
}

Task<bool> AnalyticsServiceImpl::consented() {
  std::shared_ptr<IConsentManager> consent = deps_.consent ? deps_.consent() : nullptr;
  if (!consent) co_return false;
  try {
    co_return co_await consent->canCollectAnalytics();
  } catch (const std::exception& e) {
    log::debug("consent unreadable, collecting nothing: {}", e.what());
    co_return false;
  }
}

void AnalyticsServiceImpl::logAppEvent(const std::string& name, const boost::json::object& parameters) {
  scope_.launch("analytics event", accept(name, parameters, false));
}

void AnalyticsServiceImpl::logAppEventNow(const std::string& name, const boost::json::object& parameters) {
  scope_.launch("analytics event", accept(name, parameters, true));
}

// Name and parameters are taken by value because the coroutine may still be suspended when the
// references given to logAppEvent() are gone.
Task<void> AnalyticsServiceImpl::accept(std::string name, boost::json::object parameters, bool flushImmediately) {
  boost::json::object own = withoutNulls(parameters);
  // A catalogue event logged by its name alone still goes out in the catalogue's shape.
  if (!own.contains("description") && !AnalyticsEvents::descriptionOf(name).empty())
    own = analyticsEvent(name, own).properties;
  log::debug("logAppEvent Called on => {} :: parameters => {}", name, boost::json::serialize(own));

  // Only consent is checked here, not collectionAllowed(): the session recorder below still gets
  // the event when the configuration has the analytics SDKs switched off.
  if (!co_await consented()) co_return;
  try {
    if (deps_.recorder) {
      startRecorderOnce();
      if (name.starts_with('/')) deps_.recorder->setCurrentScreenName(withoutSlashes(name));
      else deps_.recorder->sendCustomEvent(name);
    }
  } catch (const std::exception& e) {
    log::debug("session recorder: {}", e.what());
  }
  if (deps_.config && (!deps_.config->analyticsSdkEnabled() || deps_.config->disabledAnalyticsEventNames().contains(name)))
    co_return;

  boost::json::object merged = deps_.globals ? co_await deps_.globals->build() : boost::json::object{};
  // The event's own properties are written last and win, so an event that sets its own "platform"
  // keeps it over the shared value.
  for (const auto& [key, value] : own) merged[key] = value;
  QueuedAnalyticsEvent event{.name = name, .properties = std::move(merged),
                             .time = DateTime::now().millisecondsSinceEpoch()};
  co_await deps_.scheduler->record(std::move(event), flushImmediately);
}

void AnalyticsServiceImpl::startRecorderOnce() {
  if (recorderStarted_ || deps_.recorderProjectId.empty()) return;
  // Set before initialize(), so an exception there is not followed by another attempt on the next
  // event.
  recorderStarted_ = true;
  deps_.recorder->initialize(deps_.recorderProjectId);
}

// Returns the events that threw, for the scheduler to deal with. Both SDK calls share one try, so
// a failure in either puts the event in that list.
Task<std::vector<QueuedAnalyticsEvent>> AnalyticsServiceImpl::writeBatchToSdks(std::vector<QueuedAnalyticsEvent> events) {
  std::vector<QueuedAnalyticsEvent> failed;
  for (auto& event : events) {
    try {
      deps_.firebase->logEvent(event.name, event.properties);
      // The stored acceptance time is passed along, so an event that waited offline is not dated
      // by its delivery.
      deps_.amplitude->track(event.name, event.properties, event.time);
    } catch (const std::exception& e) {
      log::debug("Analytics flush failed for {}: {}", event.name, e.what());
      // The event is moved only after its name has been logged; the other way round the log could
      // show an empty name.
      failed.push_back(std::move(event));
    }
  }
  try {
    deps_.amplitude->flush();
  } catch (const std::exception& e) {
    // The service keeps what it could not send and sends it with the next flush.
    log::debug("Analytics upload failed: {}", e.what());
  }
  co_return failed;
}

Task<void> AnalyticsServiceImpl::whenAllowed(std::string what, std::function<void()> call) {
  if (!co_await collectionAllowed()) co_return;
  try {
    call();
  } catch (const std::exception& e) {
    log::debug("{}: {}", what, e.what());
  }
}

void AnalyticsServiceImpl::logInAppMessagingEvent(const std::string& trigger) {
  // The lambda holds its own copies of the pointer and the trigger because it runs after the
  // consent check has been awaited, when the caller's reference may no longer be valid.
  auto firebase = deps_.firebase;
  scope_.launch("in-app trigger", whenAllowed("in-app trigger", [firebase, trigger] { firebase->triggerInAppMessage(trigger); }));
}

void AnalyticsServiceImpl::logAppOpen() {
  auto firebase = deps_.firebase;
  scope_.launch("app open", whenAllowed("app open", [firebase] { firebase->logAppOpen(); }));
}

void AnalyticsServiceImpl::submitRating(int rating) {
  auto firebase = deps_.firebase;
  scope_.launch("rating", whenAllowed("rating", [firebase, rating] { firebase->logEvent("rating", {{"rating", rating}}); }));
}

// The argument is ignored: the id and traits come from the locally stored user, and an empty id,
// as for a guest, ends the call before anything is sent.
Task<void> AnalyticsServiceImpl::setUser(std::optional<std::string>) {
  if (!deps_.localUser) co_return;
  const UserModel user = co_await deps_.localUser();
  if (user.id.empty()) co_return;
  if (!co_await collectionAllowed()) co_return;
  // No e-mail address goes to the analytics services: the user id links the events, and
  // contact data is the feedback tool's alone.
  const std::string appVersion = deps_.appVersion ? deps_.appVersion() : "";
  const std::string verified = user.emailVerified ? "true" : "false";
  const std::string provider(wireString(user.provider));
  const std::vector<std::pair<std::string, std::string>> traits{
      {"firstName", user.firstName}, {"lastName", user.lastName}, {"emailVerified", verified},
      {"provider", provider},        {"createdAt", user.createdAt}, {"updatedAt", user.updatedAt},
      {"app_version", appVersion}};
  try {
    deps_.firebase->setUserId(user.id);
    deps_.firebase->setUserProperty("id", user.id);
    for (const auto& [key, value] : traits) deps_.firebase->setUserProperty(key, value);
    if (deps_.recorder) {
      startRecorderOnce();
      deps_.recorder->setCustomUserId(user.id);
      for (const auto& [key, value] : traits) deps_.recorder->setCustomTag(key, value);
      deps_.recorder->setCustomTag("platform", "ios");
    }
    deps_.amplitude->setUserId(user.id);
    boost::json::object set;
    for (const auto& [key, value] : traits) set[key] = value;
    set["platform"] = "ios";
    deps_.amplitude->identify(std::move(set), deps_.tracker ? deps_.tracker->eventProperties() : boost::json::object{});
  } catch (const std::exception& e) {
    log::debug("analytics user: {}", e.what());
  }
}

// Does not ask collectionAllowed(), so the SDK identities are cleared even after consent has been
// withdrawn.
Task<void> AnalyticsServiceImpl::reset() {
  try {
    deps_.firebase->resetAnalyticsData();
    deps_.amplitude->reset();
  } catch (const std::exception& e) {
    log::debug("analytics reset: {}", e.what());
  }
  co_return;
}

void AnalyticsServiceImpl::discardPendingEvents() { deps_.scheduler->queue().clear(); }

Task<void> AnalyticsServiceImpl::syncAcquisitionAttribution() {
  if (!deps_.tracker) co_return;
  const std::optional<AcquisitionAttribution> attribution = deps_.tracker->attribution();
  if (!attribution) co_return;
  if (!co_await collectionAllowed()) co_return;
  try {
    deps_.amplitude->identify({}, attribution->properties());
  } catch (const std::exception& e) {
    log::debug("acquisition identify: {}", e.what());
  }
  // The identify call above is repeated on each sync, while the landing event goes out only if it
  // has not been reported yet.
  if (deps_.tracker->landingReported()) co_return;
  const AnalyticsModel landing = AnalyticsEvents::acquisitionLanding(attribution->source, attribution->medium,
                                                                     attribution->campaign, attribution->landing_path);
  // Marked before the await: accept() can suspend, and a second sync running meanwhile would
  // otherwise find the flag unset and send the landing again.
  deps_.tracker->markLandingReported();
  co_await accept(landing.name, landing.properties, true);
}

}  // namespace plannora
