#pragma once
// FirebaseNotificationManagerV2: the app's side of the push service: the device's push token
// (which the reminders screen hands to the backend so that reminders reach this device).
// Never throws: a failure to read the token is logged and answered as "".
//
// Lifetime: app-wide (over the platform's push service). Threading: the loop.
//
//   std::string token = manager.getToken();   // "" when the device has none
#include <memory>
#include <string>

#include "platform/device/push_messaging.h"

namespace plannora {

class FirebaseNotificationManagerV2 {
 public:
  explicit FirebaseNotificationManagerV2(std::shared_ptr<PushMessaging> push) : push_(std::move(push)) {}

  std::string getToken();

 private:
  std::shared_ptr<PushMessaging> push_;
};

}  // namespace plannora
