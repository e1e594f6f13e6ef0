#include "platform/sdk/attribution_channel.h"

#include <boost/json/object.hpp>

#include "platform/core/log.h"

namespace plannora {

Task<void> AttributionChannel::activate() {
  boost::json::value arguments(nullptr);
  co_await call("activate", std::move(arguments));
}

Task<void> AttributionChannel::logCompleteRegistration(std::string method, std::string userType) {
  boost::json::value arguments = boost::json::object{{"method", method}, {"userType", userType}};
  co_await call("logCompleteRegistration", std::move(arguments));
}

Task<void> AttributionChannel::call(std::string method, boost::json::value arguments) {
  if (!invoke_) co_return;
  try {
    std::string channel = kChannel;
    Task<boost::json::value> answer = invoke_(std::move(channel), method, std::move(arguments));
    co_await std::move(answer);
  } catch (const std::exception& e) {
    log::warn("attribution {} failed: {}", method, e.what());
  }
}

}  // namespace plannora
