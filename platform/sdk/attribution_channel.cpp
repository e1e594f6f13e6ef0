/*
 * Sends both attribution calls through one private helper, which reduces every outcome to a
 * boolean.
 */
#include "platform/sdk/attribution_channel.h"

#include <boost/json/object.hpp>

#include "platform/core/log.h"

namespace plannora {

Task<bool> AttributionChannel::activate() {
  boost::json::value arguments(nullptr);
  co_return co_await call("activate", std::move(arguments));
}

Task<bool> AttributionChannel::logCompleteRegistration(std::string method, std::string userType) {
  boost::json::value arguments = boost::json::object{{"method", method}, {"userType", userType}};
  co_return co_await call("logCompleteRegistration", std::move(arguments));
}

Task<bool> AttributionChannel::call(std::string method, boost::json::value arguments) {
  // Without an invoker the answer is false and nothing is logged.
  if (!invoke_) co_return false;
  try {
    std::string channel = kChannel;
    // The method name is copied, not moved, because the catch block still needs it for the log.
    Task<boost::json::value> answer = invoke_(std::move(channel), method, std::move(arguments));
    const boost::json::value result = co_await std::move(answer);
    // An answer that is not a boolean counts as false.
    co_return result.is_bool() && result.as_bool();
  } catch (const std::exception& e) {
    log::warn("attribution {} failed: {}", method, e.what());
    co_return false;
  }
}

}  // namespace plannora
