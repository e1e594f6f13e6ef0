// PageConsent: the phone's consent surfaces beside the phone, and what the outside services
// received, for the device panel.
//
//  - PageConsentPlatform (ConsentPlatform): the region (GDPR or not, or unreadable) and the
//    system's tracking status are chosen in the panel and kept in "privacy_settings.json" of
//    the data folder, with the consent status the form left (the phone keeps both across
//    restarts). The GDPR consent form is the prompt "gdpr-consent" ({"choice": "consent" |
//    "decline"}), the tracking prompt "tracking" ({"status": "authorized" | "denied"}).
//  - The attribution channel "com.plannora.meta_ads": "activate" and "logCompleteRegistration"
//    are written to "attribution.jsonl" and answered true.
//  - The feedback tool's support chat is the prompt "support-chat" (closed by the person).
//  - json(): {"region", "tracking", "consent", "recorder": [...], "attribution": [...],
//    "feedback": [...], "delivered": n} — the settings, the latest lines of what the session
//    recorder, the attribution channel and the feedback tool received, and how many lines the
//    analytics services were delivered.
//  - apply(): the panel's changes: {"region": ...}, {"tracking": "notDetermined"} (reset in
//    the system settings), {"action": "privacy-options"} (asks the App to show the consent form
//    again).
//
// Lifetime: created by main before the App runs; holds the prompts by reference (they outlive
// the run). Threading: the consent platform, the channel handlers and the chat on the loop;
// json() and apply() from the web server's requests, on any thread (the settings are guarded,
// apply posts onto the loop what concerns the App).
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include <boost/json/object.hpp>

#include "host/page_prompts.h"
#include "platform/sdk/consent_platform.h"
#include "platform/sdk/feedback_tool.h"

namespace plannora::host {

class BrowserHostBridge;

// What the panel chose, as kept in the data folder.
struct PrivacySettings {
  std::string region = "outside";  // "gdpr", "outside", "unreadable"
  TrackingStatus tracking = TrackingStatus::notDetermined;
  ConsentStatus consent = ConsentStatus::unknown;

  static PrivacySettings load(const std::filesystem::path& file);
  void save(const std::filesystem::path& file) const;
};

class PageConsentPlatform;

class PageConsent {
 public:
  PageConsent(Executor loop, PagePrompts& prompts, std::filesystem::path dataDir);
  ~PageConsent();

  std::shared_ptr<ConsentPlatform> consentPlatform() const;
  std::shared_ptr<FeedbackTool> feedbackTool() const { return feedback_; }
  void registerAttributionChannel(BrowserHostBridge& bridge);

  std::string json() const;
  // False (and nothing changes) for a request the panel does not make.
  bool apply(const boost::json::object& change);

 private:
  Executor loop_;
  std::filesystem::path dataDir_;
  std::shared_ptr<PageConsentPlatform> platform_;
  std::shared_ptr<FeedbackTool> feedback_;
};

}  // namespace plannora::host
