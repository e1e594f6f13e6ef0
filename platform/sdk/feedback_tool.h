#pragma once
// FeedbackTool: the outside in-app feedback service (Gleap): its start, the identified contact,
// tracked events, the in-app notifications switch, the support messenger, help-centre articles
// and the hand-over of its push messages.
//
//  - RecordingFeedbackTool: keeps every call in order; a test can make calls fail.
//  - FileFeedbackTool: appends each call as a JSON line to "feedback_tool.jsonl" in the data
//    directory; the messenger goes to `openChat` (the host's support chat beside the phone).
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   tool->identify("u1", {{"name", "Ada Lovelace"}, {"email", "ada@example.com"}});
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "platform/core/task.h"
#include "platform/sdk/json_lines_file.h"

namespace plannora {

inline constexpr const char* kFeedbackToolFile = "feedback_tool.jsonl";

class FeedbackTool {
 public:
  virtual ~FeedbackTool() = default;
  // Starts the tool with its API token; the floating button hidden, shaking the only trigger.
  virtual Task<void> initialize(std::string token) = 0;
  virtual Task<void> identify(std::string userId, boost::json::object contact) = 0;
  virtual Task<void> updateContact(boost::json::object contact) = 0;
  virtual Task<bool> isUserIdentified() = 0;
  virtual Task<void> clearIdentity() = 0;
  virtual Task<void> trackEvent(std::string name, boost::json::object data) = 0;
  virtual Task<void> setInAppNotificationsEnabled(bool enabled) = 0;
  virtual Task<void> openMessenger() = 0;
  virtual Task<void> openHelpArticle(std::string articleId) = 0;
  virtual Task<void> handlePushNotification(boost::json::object payload) = 0;
};

class RecordingFeedbackTool final : public FeedbackTool {
 public:
  Task<void> initialize(std::string token) override { return record("initialize " + token); }
  Task<void> identify(std::string userId, boost::json::object contact) override;
  Task<void> updateContact(boost::json::object contact) override;
  Task<bool> isUserIdentified() override;
  Task<void> clearIdentity() override;
  Task<void> trackEvent(std::string name, boost::json::object data) override;
  Task<void> setInAppNotificationsEnabled(bool enabled) override {
    return record(enabled ? "notifications on" : "notifications off");
  }
  Task<void> openMessenger() override { return record("messenger"); }
  Task<void> openHelpArticle(std::string articleId) override { return record("article " + articleId); }
  Task<void> handlePushNotification(boost::json::object payload) override;

  // "initialize <token>", "identify <id> <contact>", "update <contact>", "clear", "track <name>
  // <data>", "notifications on|off", "messenger", "article <id>", "push <payload>".
  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  // Every later call throws (the SDK failing).
  bool failing = false;

 private:
  Task<void> record(std::string call);

  std::vector<std::string> calls_;
  bool identified_ = false;
};

class FileFeedbackTool final : public FeedbackTool {
 public:
  // `openChat` shows the support chat (none: the call is only written down).
  FileFeedbackTool(const std::filesystem::path& dataDir, std::function<Task<void>()> openChat = {})
      : file_(dataDir / kFeedbackToolFile), openChat_(std::move(openChat)) {}
  Task<void> initialize(std::string token) override;
  Task<void> identify(std::string userId, boost::json::object contact) override;
  Task<void> updateContact(boost::json::object contact) override;
  Task<bool> isUserIdentified() override { co_return identified_; }
  Task<void> clearIdentity() override;
  Task<void> trackEvent(std::string name, boost::json::object data) override;
  Task<void> setInAppNotificationsEnabled(bool enabled) override;
  Task<void> openMessenger() override;
  Task<void> openHelpArticle(std::string articleId) override;
  Task<void> handlePushNotification(boost::json::object payload) override;

 private:
  JsonLinesFile file_;
  std::function<Task<void>()> openChat_;
  bool identified_ = false;
};

}  // namespace plannora
