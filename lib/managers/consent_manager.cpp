/*
 * Takes the user through the privacy screen, the GDPR form and the tracking prompt, in that order,
 * and stores each answer in the preferences. A start first checks whether a step is still open; if
 * none is, it only starts the ads SDK. A step that is refused or stays unanswered ends the flow
 * early, again with the ads start. Analytics permission is worked out from the region and the
 * stored GDPR answer, which can be changed later through the privacy choices.
 */
#include "lib/managers/consent_manager.h"

#include "lib/managers/consent/pre_permission_screen.h"
#include "platform/core/log.h"

namespace plannora {

Task<bool> SimpleConsentManager::needsConsentFlow() {
  const auto& prefs = *deps_.preferences;
  const bool privacyShown = prefs.getConsentPrivacyScreenShown();
  const bool gdprResponded = prefs.getConsentGdprResponded();
  const bool attResponded = prefs.getConsentAttResponded();
  const bool gdprRequired = co_await deps_.ads->isGdprRequired();
  // The GDPR answer counts only where it is required, the other two everywhere. Outside the region
  // with the screen shown but tracking open, this gives false || false || true, so the flow runs.
  co_return !privacyShown || (gdprRequired && !gdprResponded) || !attResponded;
}

Task<bool> SimpleConsentManager::canCollectAnalytics() {
  // Outside the region the stored answer is not consulted. A region that cannot be read counts as
  // requiring consent, so the stored answer decides there.
  if (!co_await deps_.ads->isGdprRequired()) co_return true;
  co_return deps_.preferences->getConsentGdprGiven();
}

Task<void> SimpleConsentManager::startWithStoredConsent() {
  const bool gdpr = deps_.preferences->getConsentGdprGiven();
  const bool att = deps_.preferences->getConsentAttGiven();
  const bool personalised = gdpr ? att : false;
  log::debug("Initializing AdMob - GDPR: {}, ATT: {}, Personalized: {}", gdpr, att, personalised);
  co_await deps_.ads->initialize();
}

Task<bool> SimpleConsentManager::askGdprConsent() {
  co_await deps_.ads->showConsentForm();
  // The form returns no answer of its own, so the status is read after it has closed. Only
  // `obtained` counts as consent; an unknown status is a no.
  co_return co_await deps_.ads->consentStatus() == ConsentStatus::obtained;
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> SimpleConsentManager::runConsentFlow(ui::BuildContext& context) {
  // C++ does not allow co_await inside a catch block, so the handler only sets this flag and the
  // ads start follows after it.
  bool failed = false;
  try {
    co_await flow(context);
  } catch (const std::exception& e) {
    log::debug("Error in consent flow: {}", e.what());
    failed = true;
  }
  if (failed) co_await deps_.ads->initialize();  // the plain start, on every path
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> SimpleConsentManager::flow(ui::BuildContext& context) {
  auto& prefs = *deps_.preferences;
  if (!co_await needsConsentFlow()) {
    log::debug("Consent flow not needed, initializing AdMob with existing consent");
    co_await startWithStoredConsent();
    co_return;
  }
  if (!prefs.getConsentPrivacyScreenShown()) {
    bool answer = false;
    if (context.mounted()) {
      try {
        answer = (co_await showPrePermissionScreen(context)).value_or(false);
      } catch (const std::exception& e) {
        log::debug("Error showing privacy screen: {}", e.what());
      }
      // Stores false when the screen failed or was removed, so it is shown again next time. With
      // an unmounted context nothing is written, which has the same effect.
      prefs.setConsentPrivacyScreenShown(answer);
    }
    if (!answer) {
      log::debug("User dismissed privacy screen, defaulting to non-personalized ads");
      co_await deps_.ads->initialize();
      co_return;
    }
  }
  if (co_await deps_.ads->isGdprRequired()) {
    const bool given = co_await askGdprConsent();
    prefs.setConsentGdprGiven(given);
    prefs.setConsentGdprResponded();
    if (!given) {
      log::debug("GDPR declined, skipping ATT and personalized ads");
      // Tracking is stored as refused and answered without asking. If it were left open,
      // needsConsentFlow() would be true at every later start.
      prefs.setConsentAttGiven(false);
      prefs.setConsentAttResponded();
      co_await deps_.ads->initialize();
      co_return;
    }
  } else {
    prefs.setConsentGdprGiven(true);
    prefs.setConsentGdprResponded();
  }

  // Stays at this value when the request throws, so a failure is handled like an open question and
  // not like a refusal.
  TrackingStatus status = TrackingStatus::notDetermined;
  try {
    co_await deps_.ads->requestATT();
    status = co_await deps_.ads->trackingStatus();
    log::debug("ATT consent status: {}", wireString(status));
  } catch (const std::exception& e) {
    log::debug("Error requesting ATT permission: {}", e.what());
  }
  prefs.setConsentAttGiven(status == TrackingStatus::authorized);
  if (status == TrackingStatus::notDetermined) {
    log::debug("ATT status still not determined, defaulting to non-personalized ads");
    co_await deps_.ads->initialize();
    co_return;
  }
  // Reached only with a definite answer, yes or no; an undetermined status has returned above and
  // is asked again at the next start.
  prefs.setConsentAttResponded();
  if (status != TrackingStatus::authorized) {
    log::debug("ATT declined, honoring user choice");
    co_await deps_.ads->initialize();
    co_return;
  }
  co_await startWithStoredConsent();
  log::debug("Consent flow completed successfully");
}

Task<void> SimpleConsentManager::reviewPrivacyChoices() {
  try {
    if (!co_await deps_.ads->isGdprRequired()) co_return;
    const bool given = co_await askGdprConsent();
    // Read before the new answer is written; afterwards both values would be equal and a
    // withdrawal could not be noticed.
    const bool wasGiven = deps_.preferences->getConsentGdprGiven();
    deps_.preferences->setConsentGdprGiven(given);
    deps_.preferences->setConsentGdprResponded();
    // Only the change from given to refused drops waiting events. The callback may be empty, so it
    // is tested before the call.
    if (wasGiven && !given && deps_.discardPendingEvents) deps_.discardPendingEvents();
  } catch (const std::exception& e) {
    log::debug("Error showing GDPR consent: {}", e.what());
  }
}

}  // namespace plannora
