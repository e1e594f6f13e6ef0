#pragma once
// AnalyticsSink: the outside analytics service (Firebase Analytics) and its in-app-messaging
// companion, as the app sees them: the collection switch, named events with parameters, the
// app-open event, the user id and user properties, the reset of the analytics data, and the
// triggers on which the messaging service may show a message ("app_launch", "on_foreground").
//
//  - RecordingAnalyticsSink: keeps every call in order, one line per call (tests).
//  - FileAnalyticsSink: appends each call as a JSON line to "analytics_events.jsonl" in the
//    data directory (the host), marked "sdk": "firebase", so a person can read exactly what
//    left the device. The product-analytics service writes into the same file.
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

#include "platform/sdk/json_lines_file.h"

namespace plannora {

// The file, in the data directory, that the analytics stand-ins deliver into.
inline constexpr const char* kDeliveredEventsFile = "analytics_events.jsonl";

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void logEvent(std::string name, boost::json::object parameters) = 0;
  virtual void logAppOpen() = 0;
  virtual void setUserId(std::optional<std::string> userId) = 0;
  virtual void setUserProperty(std::string name, std::string value) = 0;
  virtual void resetAnalyticsData() = 0;
  virtual void triggerInAppMessage(std::string trigger) = 0;
};

class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void setAnalyticsCollectionEnabled(bool enabled) override {
    calls_.push_back(enabled ? "collection on" : "collection off");
  }
  void logEvent(std::string name, boost::json::object parameters) override;
  void logAppOpen() override { calls_.push_back("app_open"); }
  void setUserId(std::optional<std::string> userId) override { calls_.push_back("user " + userId.value_or("-")); }
  void setUserProperty(std::string name, std::string value) override {
    calls_.push_back("property " + name + "=" + value);
  }
  void resetAnalyticsData() override { calls_.push_back("reset"); }
  void triggerInAppMessage(std::string trigger) override { calls_.push_back("trigger " + trigger); }

  // "event <name> <parameters as JSON>", "app_open", "user <id>", "property <name>=<value>",
  // "reset", "collection on|off", "trigger <name>".
  const std::vector<std::string>& calls() const { return calls_; }
  // The names of the events logged, in order.
  std::vector<std::string> eventNames() const;
  void clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

class FileAnalyticsSink final : public AnalyticsSink {
 public:
  explicit FileAnalyticsSink(std::filesystem::path dataDir) : file_(std::move(dataDir) / kDeliveredEventsFile) {}
  void setAnalyticsCollectionEnabled(bool) override {}
  void logEvent(std::string name, boost::json::object parameters) override;
  void logAppOpen() override;
  void setUserId(std::optional<std::string> userId) override;
  void setUserProperty(std::string name, std::string value) override;
  void resetAnalyticsData() override;
  void triggerInAppMessage(std::string trigger) override;

 private:
  void append(boost::json::object line) const;

  JsonLinesFile file_;
};

}  // namespace plannora
