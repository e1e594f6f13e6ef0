#include "lib/managers/notifications/firebase_notification_manager_v2.h"

#include "platform/core/log.h"

namespace plannora {

std::string FirebaseNotificationManagerV2::getToken() {
  try {
    return push_ ? push_->token() : "";
  } catch (const std::exception& e) {
    log::debug("FirebaseNotificationManager :: Get token error: {}", e.what());
    return "";
  }
}

}  // namespace plannora
