/*
 * Notifications go out through show() and schedule(), which take the sound switch as it stands at
 * that moment; taps come back through the handler that init() registers. The payload makes a round
 * trip: show() encodes the data map as JSON, and handleNotificationTap() decodes it again for the
 * tap callback. schedule() sets no payload.
 */
#include "lib/managers/notifications/local_notification_manager_v2.h"

#include <charconv>
#include <limits>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

LocalNotificationManagerV2::LocalNotificationManagerV2(std::shared_ptr<LocalNotifications> platform)
    : platform_(std::move(platform)) {}

void LocalNotificationManagerV2::init() {
  // The handler holds `this`, so it must not be called once this object is gone.
  platform_->setTapHandler([this](const std::string& payload) { handleNotificationTap(payload); });
}

void LocalNotificationManagerV2::updateNotificationPreferences(bool sound, bool vibrate) {
  sound_ = sound;
  vibrate_ = vibrate;
}

namespace {

// A notification id the phone accepts: a whole number of 32 bits, or none.
std::optional<std::int64_t> notificationId(const std::map<std::string, std::string>& data) {
  auto found = data.find("id");
  if (found == data.end()) return std::nullopt;
  const std::string& text = found->second;
  std::int32_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be used up: "42abc" parses as 42 but stops at the a, and "2147483648" is
  // reported as out of range. Both give no id, as does a leading plus sign, which from_chars
  // doesn't accept.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

}  // namespace

std::int64_t LocalNotificationManagerV2::show(const PushMessage& message, const std::string& fallbackTitle) {
  const std::int64_t id = notificationId(message.data).value_or(DateTime::now().millisecondsSinceEpoch() / 1000);
  try {
    boost::json::object payload;
    for (const auto& [key, value] : message.data) payload[key] = value;
    auto shown = platform_->show({.id = id,
                                  .title = message.title.value_or(fallbackTitle),
                                  .body = message.body.value_or(""),
                                  .payload = json::encode(payload),
                                  .sound = sound_,
                                  .soundFile = sound_ ? std::string(kNotificationSoundFile) : std::string()});
    // The platform can fail by a returned error or by an exception; either way the id chosen above
    // is still returned, so the return value doesn't prove that something was shown.
    if (!shown) log::debug("FirebaseNotificationManager :: Foreground show error: {}", shown.error().message);
  } catch (const std::exception& e) {
    log::debug("FirebaseNotificationManager :: Foreground show error: {}", e.what());
  }
  return id;
}

void LocalNotificationManagerV2::schedule(const std::string& title, const std::string& body, const DateTime& time) {
  try {
    // A time equal to now still goes to the platform; only an earlier one is dropped.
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
    // decoded stays alive until the callback returns, since data may refer into it; a callback
    // that needs the map later must copy it.
    if (tapCallback_) tapCallback_(data);
  } catch (const std::exception& e) {
    log::debug("Notification payload error: {}", e.what());
  }
}

}  // namespace plannora
