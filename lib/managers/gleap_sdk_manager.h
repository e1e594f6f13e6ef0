#pragma once
// IGleapSdkManager: the in-app feedback tool (support chat, help-centre tutorials, in-app
// messages and surveys), over the FeedbackTool SDK stand-in. The signed-in user is identified
// to it as a contact (id; name; e-mail; "Platform": "IOS", "UserId", "UseType": USER or
// PARENT); sign-up and login are tracked; in-app notifications stay off until a user has been
// signed in for two minutes (GleapSurveyEligibilityManager).
//
// Nothing of the user reaches the tool before consent: identify, update and the tracked events
// first ask `mayCollect` (the analytics consent), and do nothing without it. The support chat
// and the tutorials are the user's own requests and always open. No error of the tool reaches
// the caller: each is logged with its message.
//
// Lifetime: an app-wide singleton (the use cases hold it). Threading: UI loop.
//
//   co_await GleapChatWithSupportUseCase(manager).call();
#include <functional>
#include <memory>
#include <string>

#include <boost/json/object.hpp>

#include "lib/model/records/user_model.h"
#include "platform/core/task.h"
#include "platform/sdk/feedback_tool.h"

namespace plannora {

// The web page of a help-centre article.
inline constexpr const char* kHelpCentreArticlesUrl = "https://plannora.app/help/articles/";
// The article behind the calendar-sync form's "Check this guide".
inline constexpr const char* kCalendarSyncTutorialId = "9502658";

class IGleapSdkManager {
 public:
  virtual ~IGleapSdkManager() = default;
  virtual Task<void> init(std::string token) { co_return; }
  virtual Task<void> identifyUser(UserModel) { co_return; }
  virtual Task<void> updateUserIdentity(UserModel) { co_return; }
  virtual Task<bool> isUserIdentified() { co_return false; }
  virtual Task<void> clearUserIdentity() { co_return; }
  virtual Task<void> trackSignUpEvent(std::string, std::string) { co_return; }
  virtual Task<void> trackLoginEvent() { co_return; }
  virtual Task<void> trackSurveyEligibleEvent() { co_return; }
  virtual Task<void> enableInAppNotifications() { co_return; }
  virtual Task<void> disableInAppNotifications() { co_return; }
  virtual Task<void> chatWithSupport() { co_return; }
  // Opens the help-centre article `articleId`.
  virtual Task<void> openTutorials(std::string articleId) = 0;
  virtual Task<void> handleNotificationClick(boost::json::object) { co_return; }
};

class GleapSdkManager final : public IGleapSdkManager {
 public:
  GleapSdkManager() = default;
  GleapSdkManager(std::shared_ptr<FeedbackTool> tool, std::function<Task<bool>()> mayCollect)
      : tool_(std::move(tool)), mayCollect_(std::move(mayCollect)) {}

  Task<void> init(std::string token) override;
  Task<void> identifyUser(UserModel user) override;
  Task<void> updateUserIdentity(UserModel user) override;
  Task<bool> isUserIdentified() override;
  Task<void> clearUserIdentity() override;
  Task<void> trackSignUpEvent(std::string email, std::string name) override;
  Task<void> trackLoginEvent() override;
  Task<void> trackSurveyEligibleEvent() override;
  Task<void> enableInAppNotifications() override;
  Task<void> disableInAppNotifications() override;
  Task<void> chatWithSupport() override;
  Task<void> openTutorials(std::string articleId) override;
  Task<void> handleNotificationClick(boost::json::object payload) override;

  // The contact record the tool is given for `user`.
  static boost::json::object contactOf(const UserModel& user);

 private:
  Task<bool> allowed();

  std::shared_ptr<FeedbackTool> tool_;
  std::function<Task<bool>()> mayCollect_;
};

// The use cases over the manager, each forwarding one call.
class GleapUseCase {
 public:
  explicit GleapUseCase(std::shared_ptr<IGleapSdkManager> manager) : manager_(std::move(manager)) {}

 protected:
  std::shared_ptr<IGleapSdkManager> manager_;
};

struct IdentifyGleapUser : GleapUseCase {
  using GleapUseCase::GleapUseCase;
  Task<void> call(UserModel user) { return manager_->identifyUser(std::move(user)); }
};
struct GleapUpdateUserIdentityUseCase : GleapUseCase {
  using GleapUseCase::GleapUseCase;
  Task<void> call(UserModel user) { return manager_->updateUserIdentity(std::move(user)); }
};
struct GleapIsUserIdentified : GleapUseCase {
  using GleapUseCase::GleapUseCase;
  Task<bool> call() { return manager_->isUserIdentified(); }
};
struct GleapClearUserIdentity : GleapUseCase {
  using GleapUseCase::GleapUseCase;
  Task<void> call() { return manager_->clearUserIdentity(); }
};
struct GleapTrackSignupEvents : GleapUseCase {
  using GleapUseCase::GleapUseCase;
  Task<void> call(std::string email, std::string name) {
    return manager_->trackSignUpEvent(std::move(email), std::move(name));
  }
};
struct GleapChatWithSupportUseCase : GleapUseCase {
  using GleapUseCase::GleapUseCase;
  Task<void> call() { return manager_->chatWithSupport(); }
};
struct GleapHandleNotificationClickUseCase : GleapUseCase {
  using GleapUseCase::GleapUseCase;
  Task<void> call(boost::json::object payload) { return manager_->handleNotificationClick(std::move(payload)); }
};

class GleapOpenTutorialUseCase {
 public:
  explicit GleapOpenTutorialUseCase(std::shared_ptr<IGleapSdkManager> manager) : manager_(std::move(manager)) {}
  Task<void> call();

 private:
  std::shared_ptr<IGleapSdkManager> manager_;
};

// The identify-or-update step after a profile load: update the contact when one is identified,
// else identify the user.
Task<void> identifyOrUpdateGleapUser(std::shared_ptr<IGleapSdkManager> manager, UserModel user);

}  // namespace plannora
