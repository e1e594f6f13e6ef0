#pragma once
// AnalyticsSink: the outside analytics and in-app-messaging services, as the app sees them:
// named events with parameters, the app-open event, the signed-in user, and the triggers on
// which the messaging service may show a message ("app_launch", "on_foreground").
//
//  - RecordingAnalyticsSink: keeps every call in order, one line per call (tests).
//  - FileAnalyticsSink: appends each call as a JSON line to "analytics_events.jsonl" in the
//    data directory (the host), so a person can follow what the app reported.
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   sink->triggerInAppMessage("on_foreground");
//   sink->logEvent("screen_exit", {{"screen_name", "/home-screen"}});
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

namespace plannora {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void logEvent(std::string name, boost::json::object parameters) = 0;
  virtual void logAppOpen() = 0;
  virtual void setUserId(std::optional<std::string> userId) = 0;
  virtual void triggerInAppMessage(std::string trigger) = 0;
};

class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void logEvent(std::string name, boost::json::object parameters) override;
  void logAppOpen() override { calls_.push_back("app_open"); }
  void setUserId(std::optional<std::string> userId) override { calls_.push_back("user " + userId.value_or("-")); }
  void triggerInAppMessage(std::string trigger) override { calls_.push_back("trigger " + trigger); }

  // "event <name> <parameters as JSON>", "app_open", "user <id>", "trigger <name>".
  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

class FileAnalyticsSink final : public AnalyticsSink {
 public:
  explicit FileAnalyticsSink(std::filesystem::path dataDir) : file_(std::move(dataDir) / "analytics_events.jsonl") {}
  void logEvent(std::string name, boost::json::object parameters) override;
  void logAppOpen() override;
  void setUserId(std::optional<std::string> userId) override;
  void triggerInAppMessage(std::string trigger) override;

 private:
  void append(boost::json::object line);

  std::filesystem::path file_;
};

}  // namespace plannora
