#pragma once
// IConsentManager: whether analytics may be collected, and the consent flow the splash screen
// waits for before it decides where the user goes.
//
// SimpleConsentManager asks once, in three steps, until every step is answered:
//   1. its own privacy screen ("Privacy & Data", Continue);
//   2. where the region requires it (GDPR), the ads SDK's consent form; a "no" ends the flow
//      (the tracking prompt is not shown);
//   3. the tracking prompt, introduced by a short explanation; a status the system leaves
//      undetermined keeps the flow coming back at the next start.
// The answers are preference flags ("consent_privacy_screen_shown", "consent_gdpr_given",
// "consent_gdpr_responded", "consent_att_given", "consent_att_responded") that survive
// sign-out. The ads SDK starts on every path: with the stored consent once the flow is done,
// plainly otherwise. canCollectAnalytics(): outside a GDPR region yes; inside, the stored GDPR
// answer. reviewPrivacyChoices() shows the GDPR form again (the device's privacy options):
// a withdrawn consent also drops the events not yet sent.
//
// Errors never reach the caller: each is logged and the least intrusive answer follows.
//
// Lifetime: an app-wide singleton. Threading: UI loop only.
//
// Example:
//   co_await consent->runConsentFlow(rootContext);
//   if (co_await consent->canCollectAnalytics()) activateAttribution();
#include <functional>
#include <memory>

#include "lib/managers/consent/ad_mob_service.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

class IConsentManager {
 public:
  virtual ~IConsentManager() = default;
  virtual Task<void> runConsentFlow(ui::BuildContext& context) = 0;
  virtual Task<bool> canCollectAnalytics() = 0;
  virtual Task<bool> needsConsentFlow() { co_return false; }
  virtual Task<void> reviewPrivacyChoices() { co_return; }
};

class SimpleConsentManager final : public IConsentManager {
 public:
  struct Deps {
    std::shared_ptr<AdMobService> ads;
    std::shared_ptr<ISharedPreferenceService> preferences;
    // Drops the analytics events not yet sent (consent withdrawn); none: nothing to drop.
    std::function<void()> discardPendingEvents;
  };
  explicit SimpleConsentManager(Deps deps) : deps_(std::move(deps)) {}

  Task<void> runConsentFlow(ui::BuildContext& context) override;
  Task<bool> canCollectAnalytics() override;
  Task<bool> needsConsentFlow() override;
  Task<void> reviewPrivacyChoices() override;

 private:
  Task<void> flow(ui::BuildContext& context);
  Task<void> startWithStoredConsent();
  // The consent form and the status it leaves: true exactly when consent was obtained.
  Task<bool> askGdprConsent();

  Deps deps_;
};

}  // namespace plannora
