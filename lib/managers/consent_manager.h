#pragma once
// IConsentManager: the consent flow the splash screen waits for before it decides where the
// user goes, and whether analytics may be collected. The privacy screens of the full flow are
// not part of the shell; StoredConsentManager asks nothing and answers from the stored GDPR
// answer (false until one is stored).
//
// Lifetime: an app-wide singleton. Threading: UI loop only.
#include <memory>

#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

class IConsentManager {
 public:
  virtual ~IConsentManager() = default;
  virtual Task<void> runConsentFlow(ui::BuildContext& context) = 0;
  virtual Task<bool> canCollectAnalytics() = 0;
};

class StoredConsentManager final : public IConsentManager {
 public:
  explicit StoredConsentManager(std::shared_ptr<ISharedPreferenceService> preferences)
      : preferences_(std::move(preferences)) {}
  Task<void> runConsentFlow(ui::BuildContext&) override { co_return; }
  Task<bool> canCollectAnalytics() override;

 private:
  std::shared_ptr<ISharedPreferenceService> preferences_;
};

}  // namespace plannora
