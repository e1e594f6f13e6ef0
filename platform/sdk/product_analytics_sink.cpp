/*
 * Records product-analytics calls, as text in memory or as marked JSON lines in a file. In the
 * file sink, track only queues; flush stamps the queued events with one delivery time and writes
 * them. The calls that change the identity flush before writing their own line, so events tracked
 * earlier stand above the change in the file.
 */
#include "platform/sdk/product_analytics_sink.h"

#include <stdexcept>

#include <boost/json/serialize.hpp>

#include "platform/core/clock.h"
#include "platform/sdk/analytics_sink.h"

namespace plannora {

void RecordingProductAnalyticsSink::track(std::string eventType, boost::json::object properties, std::int64_t timeMs) {
  // The flag is used up by the failing call, which records nothing; the track after it works
  // again.
  if (failNext_) {
    failNext_ = false;
    throw std::runtime_error("track failed");
  }
  calls_.push_back("track " + eventType + " " + boost::json::serialize(properties) + " @" + std::to_string(timeMs));
}

void RecordingProductAnalyticsSink::identify(boost::json::object set, boost::json::object setOnce) {
  calls_.push_back("identify " + boost::json::serialize(set) + " " + boost::json::serialize(setOnce));
}

std::vector<std::string> RecordingProductAnalyticsSink::trackedTypes() const {
  std::vector<std::string> types;
  for (const std::string& call : calls_) {
    // Cuts the type out between the prefix and the next space. In "track week_built {...}" the
    // type starts at 6 and the next space is at 16, so 10 characters are taken. A type with a
    // space in it would be cut at that space.
    if (call.starts_with("track ")) types.push_back(call.substr(6, call.find(' ', 6) - 6));
  }
  return types;
}

FileProductAnalyticsSink::FileProductAnalyticsSink(const std::filesystem::path& dataDir)
    : file_(dataDir / kDeliveredEventsFile) {}

FileProductAnalyticsSink::~FileProductAnalyticsSink() {
  try {
    // An exception leaving a destructor would end the process, so it is caught below.
    flush();
  } catch (const std::exception&) {
    // The process is going: what could not be written stays unsent, as with the real service.
  }
}

void FileProductAnalyticsSink::track(std::string eventType, boost::json::object properties, std::int64_t timeMs) {
  queued_.push_back({{"event", std::move(eventType)}, {"properties", std::move(properties)}, {"time", timeMs}});
}

void FileProductAnalyticsSink::flush() {
  // When they left the device, beside when each happened: one moment for the whole upload, however
  // long writing the lines takes.
  const std::int64_t deliveredAt = clock().nowMicros() / 1000;
  std::size_t sent = 0;
  try {
    for (; sent < queued_.size(); ++sent) {
      // A copy, not a move: if append throws, the queued event must still be whole for the next
      // flush.
      boost::json::object line = queued_[sent];
      line["delivered_at"] = deliveredAt;
      append(std::move(line));
    }
  } catch (...) {
    // What was not written stays queued for the next flush.
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(sent));
    throw;
  }
  queued_.clear();
}

void FileProductAnalyticsSink::setUserId(std::optional<std::string> userId) {
  flush();
  // No user is written as a JSON null, so signing out also leaves a line.
  append({{"user", userId ? boost::json::value(*userId) : boost::json::value(nullptr)}});
}

void FileProductAnalyticsSink::identify(boost::json::object set, boost::json::object setOnce) {
  flush();
  append({{"identify", {{"set", std::move(set)}, {"set_once", std::move(setOnce)}}}});
}

void FileProductAnalyticsSink::reset() {
  flush();
  append({{"reset", true}});
}

void FileProductAnalyticsSink::append(boost::json::object line) const {
  boost::json::object marked{{"sdk", "amplitude"}};
  // The mark goes in first and so leads the line; a key named "sdk" in the line itself would
  // replace it.
  for (auto& [key, value] : line) marked[key] = std::move(value);
  file_.append(marked);
}

}  // namespace plannora
