/*
 * Puts the platform's consent calls behind one service and adds the explanation dialog that
 * precedes the system's tracking prompt. The GDPR calls and the ads start catch exceptions, log
 * them and carry on with a fixed answer. The consent form and the tracking prompt first read the
 * current state and do nothing when there is no question to ask. The only state kept here is the
 * flag that limits the ads start to one attempt.
 */
#include "lib/managers/consent/ad_mob_service.h"

#include "lib/design/theme_ex.h"
#include "lib/ui_common/dialog_text_button.h"
#include "platform/core/log.h"
#include "platform/ui/dialog.h"
#include "platform/ui/navigator.h"
#include "platform/ui/text.h"

namespace plannora {

Task<bool> GoogleAdMobService::isGdprRequired() {
  try {
    const bool required = co_await platform_->privacyOptionsRequired();
    log::debug("GDPR required in region: {}", required);
    co_return required;
  } catch (const std::exception& e) {
    log::debug("Error checking GDPR requirement: {}", e.what());
    co_return true;
  }
}

Task<ConsentStatus> GoogleAdMobService::consentStatus() {
  try {
    // Awaited inside the try because a task's exception surfaces at the co_await. The `unknown`
    // given on failure is not `obtained`, so the consent manager takes it as no consent.
    co_return co_await platform_->consentStatus();
  } catch (const std::exception& e) {
    log::debug("Error showing GDPR consent: {}", e.what());
    co_return ConsentStatus::unknown;
  }
}

Task<void> GoogleAdMobService::showConsentForm() {
  try {
    const bool required = co_await platform_->privacyOptionsRequired();
    const ConsentStatus status = co_await platform_->consentStatus();
    const bool available = co_await platform_->consentFormAvailable();
    // Either sign of a requirement is enough, but a form must also be available. With required =
    // false, status = required and available = true the form shows; with available = false it
    // never does.
    if ((required || status == ConsentStatus::required) && available) co_await platform_->showConsentForm();
  } catch (const std::exception& e) {
    log::debug("Failed to show GDPR consent form: {}", e.what());
  }
}

Task<TrackingStatus> GoogleAdMobService::trackingStatus() { co_return co_await platform_->trackingStatus(); }

Task<void> GoogleAdMobService::requestATT() {
  const TrackingStatus status = co_await platform_->trackingStatus();
  if (status != TrackingStatus::notDetermined) co_return;
  // Without a mounted context the explanation cannot be shown, and then the system prompt is left
  // out too. The status stays undetermined, so a later start can ask again.
  ui::BuildContext* context = navigatorContext_ ? navigatorContext_() : nullptr;
  if (!context || !context->mounted()) co_return;
  co_await showTrackingExplanation(*context);
  const TrackingStatus answered = co_await platform_->requestTrackingAuthorization();
  log::debug("Tracking permission: {}", wireString(answered));
}

Task<void> GoogleAdMobService::initialize() {
  if (initialised_) co_return;
  // Set before the wait, so a second call made while the SDK is still starting returns at once. A
  // start that fails is not tried again by this object.
  initialised_ = true;
  try {
    co_await platform_->startAds();
  } catch (const std::exception& e) {
    log::debug("ads SDK start: {}", e.what());
  }
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> showTrackingExplanation(ui::BuildContext& context) {
  auto builder = [](ui::BuildContext& dialog) -> ui::Widget {
    // The button is pressed long after the builder has returned, so it captures a pointer to the
    // dialog's own context, and the pop closes this dialog.
    ui::BuildContext* self = &dialog;
    const auto& colours = newDesignSystemColor(dialog);
    return ui::AlertDialog{
        .title = ui::Text{.data = "We value your privacy",
                          .style = {.fontSize = 14, .fontWeight = ui::kFontBold, .color = colours.textColor}},
        .content = ui::Text{.data = "We use this ID to show you relevant ads. You can decide now.",
                            .style = {.fontSize = 12, .fontWeight = ui::FontWeight::w500, .color = colours.textColor}},
        .actions = {DialogTextButton{.onPressed = [self] { ui::Navigator::pop(*self); }, .text = "Continue"}},
        .backgroundColor = colours.cardColor};
  };
  ui::DialogOptions options{.builder = std::move(builder), .barrierDismissible = false};
  co_await ui::showDialog<bool>(context, std::move(options));
}

}  // namespace plannora
