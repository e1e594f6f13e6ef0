/*
 * Turns analytics calls into text: one sink keeps readable lines in memory, the other builds a
 * JSON object per call and passes it through append to the shared file.
 */
#include "platform/sdk/analytics_sink.h"

#include <boost/json/serialize.hpp>

namespace plannora {

void RecordingAnalyticsSink::logEvent(std::string name, boost::json::object parameters) {
  calls_.push_back("event " + name + " " + boost::json::serialize(parameters));
}

std::vector<std::string> RecordingAnalyticsSink::eventNames() const {
  std::vector<std::string> names;
  for (const std::string& call : calls_) {
    if (!call.starts_with("event ")) continue;
    // Skips the six characters of "event " and takes the text up to the next space, so a name
    // containing a space would come back shortened.
    names.push_back(call.substr(6, call.find(' ', 6) - 6));
  }
  return names;
}

void FileAnalyticsSink::logEvent(std::string name, boost::json::object parameters) {
  append({{"event", name}, {"parameters", std::move(parameters)}});
}

void FileAnalyticsSink::logAppOpen() { append({{"event", "app_open"}}); }

void FileAnalyticsSink::setUserId(std::optional<std::string> userId) {
  // A cleared user is written as an explicit null, so the line still records the call.
  append({{"user", userId ? boost::json::value(*userId) : boost::json::value(nullptr)}});
}

void FileAnalyticsSink::setUserProperty(std::string name, std::string value) {
  append({{"user_property", name}, {"value", value}});
}

void FileAnalyticsSink::resetAnalyticsData() { append({{"reset", true}}); }

void FileAnalyticsSink::triggerInAppMessage(std::string trigger) { append({{"in_app_trigger", trigger}}); }

void FileAnalyticsSink::append(boost::json::object line) const {
  // The mark goes in first and so leads the line; a field also called "sdk" would replace it.
  boost::json::object marked{{"sdk", "firebase"}};
  for (auto& [key, value] : line) marked[key] = std::move(value);
  file_.append(marked);
}

}  // namespace plannora
