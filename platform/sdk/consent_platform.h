#pragma once
// ConsentPlatform: what the phone and the ads SDK offer around consent: the user-messaging
// platform (whether the user's region requires privacy options, the consent status, the GDPR
// consent form), the system's tracking-authorisation prompt, and the start of the mobile-ads
// SDK. Any call may throw (an SDK error); the app's consent manager turns errors into the
// least intrusive answer.
//
//  - ScriptedConsentPlatform: the region and the answers are set beforehand (tests, and the
//    App without a host); it counts what it showed.
//  - The host's PageConsentPlatform (host/page_consent.h) shows the form and the prompt as
//    dialogs beside the phone, in the region chosen in the device panel.
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   if (co_await platform->privacyOptionsRequired()) co_await platform->showConsentForm();
#include <functional>
#include <string>

#include "platform/core/task.h"

namespace plannora {

// The user-messaging platform's consent status.
enum class ConsentStatus { unknown, required, notRequired, obtained };
// The system's tracking authorisation.
enum class TrackingStatus { notDetermined, restricted, denied, authorized };

std::string wireString(TrackingStatus status);

class ConsentPlatform {
 public:
  virtual ~ConsentPlatform() = default;
  // Whether the user's region requires privacy options (GDPR).
  virtual Task<bool> privacyOptionsRequired() = 0;
  virtual Task<ConsentStatus> consentStatus() = 0;
  virtual Task<bool> consentFormAvailable() = 0;
  // Shows the GDPR consent form; completes when it closed (the status then says the answer).
  virtual Task<void> showConsentForm() = 0;
  virtual Task<TrackingStatus> trackingStatus() = 0;
  // Shows the system's tracking prompt when the status is not determined; the resulting status.
  virtual Task<TrackingStatus> requestTrackingAuthorization() = 0;
  // Starts the mobile-ads SDK.
  virtual Task<void> startAds() = 0;
  // Called when the person asks, outside the app, to review the privacy choices (the device's
  // privacy options); the app then shows the consent form again. One listener; {} removes it.
  virtual void setPrivacyOptionsListener(std::function<void()> listener) { privacyOptions_ = std::move(listener); }

 protected:
  std::function<void()> privacyOptions_;
};

class ScriptedConsentPlatform final : public ConsentPlatform {
 public:
  enum class Region { outside, gdpr, unreadable };
  enum class FormAnswer { consent, decline };

  Region region = Region::outside;
  FormAnswer formAnswer = FormAnswer::consent;
  // What the system prompt answers; notDetermined: the prompt does not show.
  TrackingStatus trackingAnswer = TrackingStatus::denied;
  TrackingStatus tracking = TrackingStatus::notDetermined;
  ConsentStatus status = ConsentStatus::unknown;
  int formsShown = 0;
  int trackingPromptsShown = 0;
  int adsStarts = 0;

  Task<bool> privacyOptionsRequired() override;
  Task<ConsentStatus> consentStatus() override;
  Task<bool> consentFormAvailable() override { co_return true; }
  Task<void> showConsentForm() override;
  Task<TrackingStatus> trackingStatus() override { co_return tracking; }
  Task<TrackingStatus> requestTrackingAuthorization() override;
  Task<void> startAds() override {
    ++adsStarts;
    co_return;
  }
  // The person asked to review the privacy choices.
  void requestPrivacyOptions() {
    if (privacyOptions_) privacyOptions_();
  }
};

}  // namespace plannora
