#pragma once
// IGleapSdkManager: the in-app feedback tool, of which the app uses here only the help centre's
// tutorials. No feedback SDK runs on this platform, so GleapSdkManager opens a help-centre
// article as the help centre's web page in the in-app browser, through the app's URL opening.
// GleapOpenTutorialUseCase opens the article on connecting a calendar feed.
//
// Failures never reach the caller: the URL opening prints them.
//
// Lifetime: an app-wide singleton (the use case holds it). Threading: UI loop.
//
//   co_await GleapOpenTutorialUseCase(manager).call();
#include <memory>
#include <string>

#include "platform/core/task.h"

namespace plannora {

// The web page of a help-centre article.
inline constexpr const char* kHelpCentreArticlesUrl = "https://plannora.app/help/articles/";
// The article behind the calendar-sync form's "Check this guide".
inline constexpr const char* kCalendarSyncTutorialId = "9502658";

class IGleapSdkManager {
 public:
  virtual ~IGleapSdkManager() = default;
  // Opens the help-centre article `articleId`.
  virtual Task<void> openTutorials(std::string articleId) = 0;
};

class GleapSdkManager final : public IGleapSdkManager {
 public:
  Task<void> openTutorials(std::string articleId) override;
};

class GleapOpenTutorialUseCase {
 public:
  explicit GleapOpenTutorialUseCase(std::shared_ptr<IGleapSdkManager> manager) : manager_(std::move(manager)) {}
  Task<void> call();

 private:
  std::shared_ptr<IGleapSdkManager> manager_;
};

}  // namespace plannora
