/*
 * Passes the app's requests on to the feedback tool and keeps the tool's exceptions from its
 * callers. Calls that carry the user's identity or activity go through a shared consent check
 * first; the rest need only a tool to be present. Each request runs inside its own try block, so a
 * failure is logged and the caller carries on. Identifying a user starts with asking the tool
 * whether it already has a contact, which decides between creating and updating.
 */
#include "lib/managers/gleap_sdk_manager.h"

#include "lib/model/rules/utils.h"
#include "platform/core/log.h"

namespace plannora {

// Builds the record used by both identify and update, so the two cannot drift apart. The id
// appears twice, at the top level and inside the custom data. Boost.JSON turns the nested braces
// into an object because each inner entry is a pair that starts with a string.
boost::json::object GleapSdkManager::contactOf(const UserModel& user) {
  return {{"userId", user.id},
          {"name", user.firstName + " " + user.lastName},
          {"email", user.email},
          {"customData", {{"Platform", "IOS"}, {"UserId", user.id}, {"UseType", std::string(wireString(user.userType))}}}};
}

// Without a tool the answer is no and consent is not even asked. With a tool but no consent
// function the answer is yes; otherwise the function is asked afresh on each call, so a change of
// consent takes effect at the next request.
Task<bool> GleapSdkManager::allowed() {
  if (!tool_) co_return false;
  if (!mayCollect_) co_return true;
  co_return co_await mayCollect_();
}

// Starts the tool regardless of consent, as no user data is passed. In-app notifications are
// switched off only after the start succeeds; if starting throws, that step is skipped.
Task<void> GleapSdkManager::init(std::string token) {
  if (!tool_) co_return;
  try {
    co_await tool_->initialize(token);
    co_await tool_->setInAppNotificationsEnabled(false);
    // The token is a service key: the log says only that the tool started.
    log::info("Gleap SDK initialized with API key: {}", token.empty() ? "(none)" : "(set)");
  } catch (const std::exception& e) {
    log::debug("Error initializing Gleap SDK: {}", e.what());
  }
}

// The user is taken by value because the coroutine may outlive the caller's object while it waits.
// The consent check sits inside the try, so an error there is logged as well and nothing is sent.
Task<void> GleapSdkManager::identifyUser(UserModel user) {
  try {
    if (co_await allowed()) co_await tool_->identify(user.id, contactOf(user));
  } catch (const std::exception& e) {
    log::debug("Error identifying Gleap user: {}", e.what());
  }
}

// Sends the whole contact record again rather than only the changed fields.
Task<void> GleapSdkManager::updateUserIdentity(UserModel user) {
  try {
    if (co_await allowed()) co_await tool_->updateContact(contactOf(user));
  } catch (const std::exception& e) {
    log::debug("Error updating Gleap user: {}", e.what());
  }
}

Task<bool> GleapSdkManager::isUserIdentified() {
  try {
    co_return tool_ && co_await tool_->isUserIdentified();
  } catch (const std::exception& e) {
    log::debug("Error reading the Gleap identity: {}", e.what());
    // An unreadable identity counts as not identified, which leads identifyOrUpdateGleapUser to
    // identify the user again.
    co_return false;
  }
}

// Does not ask for consent, so an identity given earlier can still be removed after consent is
// withdrawn.
Task<void> GleapSdkManager::clearUserIdentity() {
  try {
    if (tool_) co_await tool_->clearIdentity();
  } catch (const std::exception& e) {
    log::debug("Error clearing the Gleap identity: {}", e.what());
  }
}

Task<void> GleapSdkManager::trackSignUpEvent(std::string email, std::string name) {
  try {
    if (co_await allowed()) {
      boost::json::object data{{"email", email}, {"name", name}, {"Platform", "IOS"}};
      co_await tool_->trackEvent("User signed up", std::move(data));
    }
  } catch (const std::exception& e) {
    log::debug("Error tracking sign-up event: {}", e.what());
  }
}

Task<void> GleapSdkManager::trackLoginEvent() {
  try {
    if (co_await allowed()) {
      boost::json::object data{{"Platform", "IOS"}};
      co_await tool_->trackEvent("User logged in", std::move(data));
    }
  } catch (const std::exception& e) {
    log::debug("Error tracking login event: {}", e.what());
  }
}

// Carries no user details of its own, yet still counts as tracking and needs consent.
Task<void> GleapSdkManager::trackSurveyEligibleEvent() {
  try {
    if (co_await allowed()) {
      boost::json::object data{{"Platform", "IOS"}};
      co_await tool_->trackEvent("Survey eligible", std::move(data));
    }
  } catch (const std::exception& e) {
    log::debug("Error tracking survey eligible event: {}", e.what());
  }
}

// Changes a setting of the tool and sends nothing about the user, so consent is not asked.
Task<void> GleapSdkManager::enableInAppNotifications() {
  try {
    if (tool_) co_await tool_->setInAppNotificationsEnabled(true);
  } catch (const std::exception& e) {
    log::debug("Error enabling Gleap in-app notifications: {}", e.what());
  }
}

Task<void> GleapSdkManager::disableInAppNotifications() {
  try {
    if (tool_) co_await tool_->setInAppNotificationsEnabled(false);
  } catch (const std::exception& e) {
    log::debug("Error disabling Gleap in-app notifications: {}", e.what());
  }
}

Task<void> GleapSdkManager::chatWithSupport() {
  try {
    if (tool_) co_await tool_->openMessenger();
  } catch (const std::exception& e) {
    log::debug("Error opening support chat: {}", e.what());
  }
}

// Two independent steps: the tool's own article view, then the web page. A missing or failing tool
// does not stop the page from opening.
Task<void> GleapSdkManager::openTutorials(std::string articleId) {
  try {
    if (tool_) co_await tool_->openHelpArticle(articleId);
  } catch (const std::exception& e) {
    log::debug("Error opening tutorials: {}", e.what());
  }
  // The help centre's article is its web page, in the in-app browser (the URL opening prints
  // and swallows its own failures).
  co_await Utils::openUrl(kHelpCentreArticlesUrl + articleId, LaunchMode::inAppWebView);
  log::info("Opened tutorials with topic ID: " + articleId);
}

Task<void> GleapSdkManager::handleNotificationClick(boost::json::object payload) {
  try {
    if (tool_) co_await tool_->handlePushNotification(std::move(payload));
  } catch (const std::exception& e) {
    log::debug("Error handing a notification to Gleap: {}", e.what());
  }
}

// A missing manager makes this a no-op; otherwise it opens the one fixed calendar-sync article.
Task<void> GleapOpenTutorialUseCase::call() {
  if (!manager_) co_return;
  co_await manager_->openTutorials(kCalendarSyncTutorialId);
}

// Copies of the manager pointer and the user keep both alive across the waits. The first call
// after a sign-in identifies the user; a later one finds the contact and updates it.
Task<void> identifyOrUpdateGleapUser(std::shared_ptr<IGleapSdkManager> manager, UserModel user) {
  if (!manager) co_return;
  if (co_await manager->isUserIdentified()) {
    co_await manager->updateUserIdentity(std::move(user));
  } else {
    co_await manager->identifyUser(std::move(user));
  }
}

}  // namespace plannora
