#pragma once
// AttributionChannel: the advertising-attribution SDK the host carries, reached over the
// channel "com.plannora.meta_ads": `activate` (the app became active, with consent) and
// `logCompleteRegistration` with `method` and `userType` (an account was created).
// Each answers the host's boolean; false when the answer is not true, and on any error of the
// channel (no handler, the SDK failing), which is logged and swallowed: attribution never
// stops the app.
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   bool sent = co_await channel.logCompleteRegistration("email", "student");
#include <string>

#include "platform/sdk/channel_invoker.h"

namespace plannora {

class AttributionChannel {
 public:
  static constexpr const char* kChannel = "com.plannora.meta_ads";

  explicit AttributionChannel(ChannelInvoker invoke) : invoke_(std::move(invoke)) {}
  Task<bool> activate();
  Task<bool> logCompleteRegistration(std::string method, std::string userType);

 private:
  Task<bool> call(std::string method, boost::json::value arguments);

  ChannelInvoker invoke_;
};

}  // namespace plannora
