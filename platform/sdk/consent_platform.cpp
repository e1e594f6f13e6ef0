/*
 * Plays out consent from the preset public fields: each call reads them, and the form and the
 * prompt write their outcome back for later calls to see.
 */
#include "platform/sdk/consent_platform.h"

#include <stdexcept>

namespace plannora {

std::string wireString(TrackingStatus status) {
  switch (status) {
    case TrackingStatus::notDetermined: return "notDetermined";
    case TrackingStatus::restricted: return "restricted";
    case TrackingStatus::denied: return "denied";
    case TrackingStatus::authorized: return "authorized";
  }
  return "notDetermined";
}

Task<bool> ScriptedConsentPlatform::privacyOptionsRequired() {
  if (region == Region::unreadable) throw std::runtime_error("consent information unavailable");
  co_return region == Region::gdpr;
}

Task<ConsentStatus> ScriptedConsentPlatform::consentStatus() {
  if (region == Region::unreadable) throw std::runtime_error("consent information unavailable");
  // Until a form has been shown or a status set, the region decides.
  if (status == ConsentStatus::unknown) co_return region == Region::gdpr ? ConsentStatus::required : ConsentStatus::notRequired;
  co_return status;
}

Task<void> ScriptedConsentPlatform::showConsentForm() {
  ++formsShown;
  // Declining leaves the status at required, so the form is still due.
  status = formAnswer == FormAnswer::consent ? ConsentStatus::obtained : ConsentStatus::required;
  co_return;
}

Task<TrackingStatus> ScriptedConsentPlatform::requestTrackingAuthorization() {
  // Once answered, the status is determined, so later calls return it without counting another
  // prompt.
  if (tracking == TrackingStatus::notDetermined && trackingAnswer != TrackingStatus::notDetermined) {
    ++trackingPromptsShown;
    tracking = trackingAnswer;
  }
  co_return tracking;
}

}  // namespace plannora
