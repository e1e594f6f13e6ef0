#include "lib/managers/notifications/local_notification_manager_v2.h"

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

LocalNotificationManagerV2::LocalNotificationManagerV2(std::shared_ptr<LocalNotifications> platform)
    : platform_(std::move(platform)) {}

void LocalNotificationManagerV2::init() {
  platform_->setTapHandler([this](const std::string& payload) { handleNotificationTap(payload); });
}

void LocalNotificationManagerV2::updateNotificationPreferences(bool sound, bool vibrate) {
  sound_ = sound;
  vibrate_ = vibrate;
}

void LocalNotificationManagerV2::schedule(const std::string& title, const std::string& body, const DateTime& time) {
  try {
    if (DateTime::now() > time) return;
    auto scheduled = platform_->schedule({.id = kFocusTimerNotificationId,
                                          .title = title,
                                          .body = body,
                                          .sound = sound_,
                                          .soundFile = sound_ ? std::string(kNotificationSoundFile) : std::string(),
                                          .fireAtMs = time.millisecondsSinceEpoch()});
    if (!scheduled) log::debug("Error scheduling notification: {}", scheduled.error().message);
  } catch (const std::exception& e) {
    log::debug("Error scheduling notification: {}", e.what());
  }
}

void LocalNotificationManagerV2::cancel() {
  if (auto done = platform_->cancel(kFocusTimerNotificationId); !done)
    log::debug("Error cancelling notification: {}", done.error().message);
}

void LocalNotificationManagerV2::cancelAll() {
  if (auto done = platform_->cancelAll(); !done) log::debug("Error cancelling notifications: {}", done.error().message);
}

void LocalNotificationManagerV2::handleNotificationTap(const std::string& payload) {
  if (payload.empty()) return;
  try {
    const boost::json::value decoded = json::decode(payload);
    const auto& data = json::asObject(decoded);
    if (tapCallback_) tapCallback_(data);
  } catch (const std::exception& e) {
    log::debug("Notification payload error: {}", e.what());
  }
}

}  // namespace plannora
