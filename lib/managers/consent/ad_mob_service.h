#pragma once
// AdMobService: the ads SDK's consent layer as the consent flow uses it: whether the user's
// region requires GDPR consent, the consent form, the tracking prompt with its explanation
// dialog, and the SDK's start (once per run). GoogleAdMobService implements it over the
// platform's ConsentPlatform.
//
// Errors never leave it: each step logs and gives the least intrusive answer. One exception
// to "least intrusive = false": isGdprRequired() fails closed, so a region that cannot be
// read counts as requiring consent (nothing is collected on a guess).
//
// Lifetime: an app-wide singleton. Threading: UI loop only.
#include <functional>
#include <memory>

#include "platform/core/task.h"
#include "platform/sdk/consent_platform.h"
#include "platform/ui/build_context.h"

namespace plannora {

class AdMobService {
 public:
  virtual ~AdMobService() = default;
  virtual Task<bool> isGdprRequired() = 0;
  // Shows the GDPR consent form when one is required and available.
  virtual Task<void> showConsentForm() = 0;
  virtual Task<ConsentStatus> consentStatus() = 0;
  // The explanation dialog and the system prompt, only while tracking is not determined.
  virtual Task<void> requestATT() = 0;
  virtual Task<TrackingStatus> trackingStatus() = 0;
  virtual Task<void> initialize() = 0;
};

class GoogleAdMobService final : public AdMobService {
 public:
  // `navigatorContext`: the app's root navigator context while it is mounted.
  GoogleAdMobService(std::shared_ptr<ConsentPlatform> platform, std::function<ui::BuildContext*()> navigatorContext)
      : platform_(std::move(platform)), navigatorContext_(std::move(navigatorContext)) {}

  Task<bool> isGdprRequired() override;
  Task<void> showConsentForm() override;
  Task<ConsentStatus> consentStatus() override;
  Task<void> requestATT() override;
  Task<TrackingStatus> trackingStatus() override;
  Task<void> initialize() override;
  bool initialised() const { return initialised_; }

 private:
  std::shared_ptr<ConsentPlatform> platform_;
  std::function<ui::BuildContext*()> navigatorContext_;
  bool initialised_ = false;
};

// The short explanation before the system's tracking prompt: "We value your privacy".
Task<void> showTrackingExplanation(ui::BuildContext& context);

}  // namespace plannora
