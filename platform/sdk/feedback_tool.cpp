/*
 * Notes down the calls meant for the feedback service, as text in memory or as JSON lines in a
 * file. The recording tool passes its calls through record, where the failing flag turns them into
 * exceptions. Both tools hold the identified state in memory: identify sets it, clearIdentity
 * unsets it, and a new object starts unidentified whatever the file already holds.
 */
#include "platform/sdk/feedback_tool.h"

#include <stdexcept>

#include <boost/json/serialize.hpp>

namespace plannora {

Task<void> RecordingFeedbackTool::record(std::string call) {
  // Thrown before the push, so a failed call does not show up in calls().
  if (failing) throw std::runtime_error("feedback tool unavailable");
  calls_.push_back(std::move(call));
  co_return;
}

Task<void> RecordingFeedbackTool::identify(std::string userId, boost::json::object contact) {
  co_await record("identify " + userId + " " + boost::json::serialize(contact));
  // Reached only when record did not throw, so a failing identify leaves the earlier state.
  identified_ = true;
}

Task<void> RecordingFeedbackTool::updateContact(boost::json::object contact) {
  // Not a coroutine itself: the text is built at once and handed to record by value, so contact
  // need not outlive this call.
  return record("update " + boost::json::serialize(contact));
}

Task<bool> RecordingFeedbackTool::isUserIdentified() {
  // The query fails like the other calls but is not itself added to calls_.
  if (failing) throw std::runtime_error("feedback tool unavailable");
  co_return identified_;
}

Task<void> RecordingFeedbackTool::clearIdentity() {
  co_await record("clear");
  identified_ = false;
}

Task<void> RecordingFeedbackTool::trackEvent(std::string name, boost::json::object data) {
  return record("track " + name + " " + boost::json::serialize(data));
}

Task<void> RecordingFeedbackTool::handlePushNotification(boost::json::object payload) {
  return record("push " + boost::json::serialize(payload));
}

Task<void> FileFeedbackTool::initialize(std::string token) {
  // The token is a service key: the record says only that the tool started.
  file_.append({{"call", "initialize"}, {"token_set", !token.empty()}});
  co_return;
}

Task<void> FileFeedbackTool::identify(std::string userId, boost::json::object contact) {
  identified_ = true;
  file_.append({{"call", "identify"}, {"user_id", userId}, {"contact", std::move(contact)}});
  co_return;
}

Task<void> FileFeedbackTool::updateContact(boost::json::object contact) {
  file_.append({{"call", "update"}, {"contact", std::move(contact)}});
  co_return;
}

Task<void> FileFeedbackTool::clearIdentity() {
  identified_ = false;
  file_.append({{"call", "clear"}});
  co_return;
}

Task<void> FileFeedbackTool::trackEvent(std::string name, boost::json::object data) {
  file_.append({{"call", "track"}, {"event", name}, {"data", std::move(data)}});
  co_return;
}

Task<void> FileFeedbackTool::setInAppNotificationsEnabled(bool enabled) {
  file_.append({{"call", "in_app_notifications"}, {"enabled", enabled}});
  co_return;
}

Task<void> FileFeedbackTool::openMessenger() {
  file_.append({{"call", "messenger"}});
  // Calling an empty std::function would throw, hence the test. The line is written first, and the
  // task ends only when the chat's own task does.
  if (openChat_) co_await openChat_();
}

Task<void> FileFeedbackTool::openHelpArticle(std::string articleId) {
  file_.append({{"call", "article"}, {"id", articleId}});
  co_return;
}

Task<void> FileFeedbackTool::handlePushNotification(boost::json::object payload) {
  file_.append({{"call", "push"}, {"payload", std::move(payload)}});
  co_return;
}

}  // namespace plannora
