#include "lib/managers/gleap_sdk_manager.h"

#include "lib/model/rules/utils.h"
#include "platform/core/log.h"

namespace plannora {

Task<void> GleapSdkManager::openTutorials(std::string articleId) {
  // The URL opening prints and swallows its own failures.
  co_await Utils::openUrl(kHelpCentreArticlesUrl + articleId, LaunchMode::inAppWebView);
  log::info("Opened tutorials with topic ID: " + articleId);
}

Task<void> GleapOpenTutorialUseCase::call() {
  if (!manager_) co_return;
  co_await manager_->openTutorials(kCalendarSyncTutorialId);
}

}  // namespace plannora
