#include "platform/sdk/analytics_sink.h"

#include <fstream>

#include <boost/json/serialize.hpp>

namespace plannora {

void RecordingAnalyticsSink::logEvent(std::string name, boost::json::object parameters) {
  calls_.push_back("event " + name + " " + boost::json::serialize(parameters));
}

void FileAnalyticsSink::logEvent(std::string name, boost::json::object parameters) {
  append({{"event", name}, {"parameters", std::move(parameters)}});
}

void FileAnalyticsSink::logAppOpen() { append({{"event", "app_open"}}); }

void FileAnalyticsSink::setUserId(std::optional<std::string> userId) {
  append({{"user", userId ? boost::json::value(*userId) : boost::json::value(nullptr)}});
}

void FileAnalyticsSink::triggerInAppMessage(std::string trigger) { append({{"in_app_trigger", trigger}}); }

void FileAnalyticsSink::append(boost::json::object line) {
  std::ofstream out(file_, std::ios::app);
  out << boost::json::serialize(line) << '\n';
}

}  // namespace plannora
