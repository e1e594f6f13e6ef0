#pragma once
// AttributionChannel: the advertising-attribution SDK the host carries, reached over the
// channel "com.plannora.meta_ads": `activate` (the app became active, with consent) and
// `logCompleteRegistration` with `method` and `userType` (an account was created).
// Errors of the channel (no handler, the SDK failing) are logged and swallowed: attribution
// never stops the app.
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   co_await channel.logCompleteRegistration("email", "USER");
#include <string>

#include "platform/sdk/channel_invoker.h"

namespace plannora {

class AttributionChannel {
 public:
  static constexpr const char* kChannel = "com.plannora.meta_ads";

  explicit AttributionChannel(ChannelInvoker invoke) : invoke_(std::move(invoke)) {}
  Task<void> activate();
  Task<void> logCompleteRegistration(std::string method, std::string userType);

 private:
  Task<void> call(std::string method, boost::json::value arguments);

  ChannelInvoker invoke_;
};

}  // namespace plannora
