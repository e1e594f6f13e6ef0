#pragma once
// ProductAnalyticsSink: the outside product-analytics service (Amplitude): tracked events with
// a type, properties and the time they happened, the user id, identify operations (values set,
// and values set only once, so a user's first value stays) and the reset of the identity.
//
//  - RecordingProductAnalyticsSink: keeps every call in order, one line per call (tests).
//  - FileProductAnalyticsSink: appends each call as a JSON line, marked "sdk": "amplitude", to
//    the same delivered-events file as the analytics service (analytics_sink.h). Like the
//    service's own SDK, it queues tracked events and uploads them on flush(), all at one moment:
//    a tracked event also says when it was delivered ("delivered_at", milliseconds since the
//    epoch), shared by the events of one flush. Any other call flushes first, so the file keeps
//    the order of the calls; the sink's end flushes what is left.
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   sink->track("week_built", {{"classes", 6}}, 1767225600000);
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "platform/core/task.h"
#include "platform/sdk/json_lines_file.h"

namespace plannora {

class ProductAnalyticsSink {
 public:
  virtual ~ProductAnalyticsSink() = default;
  // Completes once the service is built and can take calls.
  virtual Task<void> isBuilt() = 0;
  virtual void track(std::string eventType, boost::json::object properties, std::int64_t timeMs) = 0;
  // Sends the tracked events the service still holds (nothing for a service that sends at once).
  virtual void flush() {}
  virtual void setUserId(std::optional<std::string> userId) = 0;
  virtual void identify(boost::json::object set, boost::json::object setOnce) = 0;
  virtual void reset() = 0;
};

class RecordingProductAnalyticsSink final : public ProductAnalyticsSink {
 public:
  Task<void> isBuilt() override { co_return; }
  void track(std::string eventType, boost::json::object properties, std::int64_t timeMs) override;
  void setUserId(std::optional<std::string> userId) override { calls_.push_back("user " + userId.value_or("-")); }
  void identify(boost::json::object set, boost::json::object setOnce) override;
  void reset() override { calls_.push_back("reset"); }

  // "track <type> <properties as JSON> @<time>", "user <id>", "identify <set> <setOnce>", "reset".
  const std::vector<std::string>& calls() const { return calls_; }
  // The types of the events tracked, in order.
  std::vector<std::string> trackedTypes() const;
  void clear() { calls_.clear(); }
  // The next track() throws (an SDK failing on one event).
  void failNextTrack() { failNext_ = true; }

 private:
  std::vector<std::string> calls_;
  bool failNext_ = false;
};

class FileProductAnalyticsSink final : public ProductAnalyticsSink {
 public:
  explicit FileProductAnalyticsSink(const std::filesystem::path& dataDir);
  ~FileProductAnalyticsSink() override;
  Task<void> isBuilt() override { co_return; }
  void track(std::string eventType, boost::json::object properties, std::int64_t timeMs) override;
  void flush() override;
  void setUserId(std::optional<std::string> userId) override;
  void identify(boost::json::object set, boost::json::object setOnce) override;
  void reset() override;

 private:
  void append(boost::json::object line) const;

  JsonLinesFile file_;
  std::vector<boost::json::object> queued_;  // tracked, not yet flushed
};

}  // namespace plannora
