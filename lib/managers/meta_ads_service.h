#pragma once
// MetaAdsService: the advertising-attribution bridge of the host app, over the channel
// "com.plannora.meta_ads": `activate` once per start after the consent flow, and
// `logCompleteRegistration` when an account is created, with the method and the role's name
// ("student" or "parent", never the wire value). Both answer the host's boolean, false on any
// error. Before consent nothing is sent: both first ask `mayCollect`.
//
// Lifetime: an app-wide singleton. Threading: the loop.
//
// Example:
//   bool sent = co_await service->logCompleteRegistration({.method = "email", .userType = role});
#include <functional>
#include <memory>
#include <string>

#include "lib/model/enums/user_types.h"
#include "platform/core/task.h"
#include "platform/sdk/attribution_channel.h"

namespace plannora {

struct MetaAdsRegistrationParams {
  std::string method;
  UserTypes userType = UserTypes::student;
};

class MetaAdsService {
 public:
  MetaAdsService(std::shared_ptr<AttributionChannel> channel, std::function<Task<bool>()> mayCollect)
      : channel_(std::move(channel)), mayCollect_(std::move(mayCollect)) {}
  Task<bool> activate();
  Task<bool> logCompleteRegistration(MetaAdsRegistrationParams params);

 private:
  Task<bool> allowed();

  std::shared_ptr<AttributionChannel> channel_;
  std::function<Task<bool>()> mayCollect_;
};

// "student" or "parent".
std::string roleName(UserTypes type);

}  // namespace plannora
