/*
 * Push messages come in by three routes: the foreground listener, the message that started the app
 * and the listener for opened ones. Foreground messages pass the duplicate check and the filter
 * before local_ shows them; the other two go straight to handleTap(), as do taps reported by
 * local_. initialize() does the wiring, and its order matters: the callbacks are stored before a
 * route that may use them is opened. pushData() gives the three routes the same JSON form of the
 * data.
 */
#include "lib/managers/notifications/firebase_notification_manager_v2.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

constexpr std::size_t kRememberedMessages = 64;

// A missing key and a value that isn't text both give an empty string, so neither is an error for
// fromMap().
std::string payloadField(const boost::json::object& map, std::string_view key) {
  const boost::json::value* v = map.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

}  // namespace

CustomNotificationModel CustomNotificationModel::fromMap(const boost::json::object& map) {
  return {.title = payloadField(map, "title"), .body = payloadField(map, "body"), .data = map};
}

boost::json::object CustomNotificationModel::toJson() const {
  return {{"title", title}, {"body", body}, {"data", data}};
}

std::string CustomNotificationModel::toString() const {
  return "CustomNotificationModel{title: " + title + ", body: " + body + "}";
}

boost::json::object pushData(const PushMessage& message) {
  boost::json::object data;
  for (const auto& [key, value] : message.data) data[key] = value;
  return data;
}

std::string FirebaseNotificationManagerV2::getToken() {
  try {
    return push_ ? push_->token() : "";
  } catch (const std::exception& e) {
    log::debug("FirebaseNotificationManager :: Get token error: {}", e.what());
    return "";
  }
}

void FirebaseNotificationManagerV2::initialize(ForegroundFilter foregroundFilter, TapCallback onTap,
                                               TokenCallback onToken) {
  // With no push service this returns before the flag is set, so initialized() stays false.
  if (initialized_ || !push_) return;
  initialized_ = true;
  foregroundFilter_ = std::move(foregroundFilter);
  onTap_ = std::move(onTap);
  // Both managers outlive the app's screens (app-wide singletons): the listeners hold `this`.
  if (local_) local_->setTapCallback([this](const boost::json::object& data) { handleTap(data); });
  log::debug("FirebaseNotificationManager :: Initialization started");

  // The token goes to the callback, never to the log.
  if (const std::string token = getToken(); !token.empty() && onToken) onToken(token);

  push_->setForegroundListener([this](const PushMessage& message) { onForegroundMessage(message); });
  // handleTap() runs within this call for the message that started the app, so onTap_ must already
  // be in place.
  if (auto initial = push_->takeInitialMessage()) {
    log::debug("FirebaseNotificationManager :: [INITIAL MESSAGE] {}", initial->messageId);
    handleTap(pushData(*initial));
  }
  push_->setOpenedListener([this](const PushMessage& message) {
    log::debug("FirebaseNotificationManager :: Notification opened from background");
    handleTap(pushData(message));
  });
}

void FirebaseNotificationManagerV2::onForegroundMessage(const PushMessage& message) {
  try {
    log::debug("FirebaseNotificationManager :: Foreground message: {}", message.messageId);
    if (!message.messageId.empty()) {
      if (std::ranges::find(shownMessageIds_, message.messageId) != shownMessageIds_.end()) return;
      // The id is recorded before the filter runs, so a message the filter took is also dropped
      // when it comes again. Messages with no id skip this check.
      shownMessageIds_.push_back(message.messageId);
      // The 65th id pushes out the oldest, which keeps the list bounded and the search short.
      if (shownMessageIds_.size() > kRememberedMessages) shownMessageIds_.pop_front();
    }
    const boost::json::object data = pushData(message);
    if (foregroundFilter_ && foregroundFilter_(data)) return;
    if (data.empty() || !local_) return;
    local_->show(message, fallbackTitle_ ? fallbackTitle_() : std::string());
  } catch (const std::exception& e) {
    log::debug("FirebaseNotificationManager :: Foreground show error: {}", e.what());
  }
}

void FirebaseNotificationManagerV2::handleTap(const boost::json::object& data) {
  try {
    log::debug("FirebaseNotificationManager :: Handling notification tap");
    if (onTap_) onTap_(CustomNotificationModel::fromMap(data));
  } catch (const std::exception& e) {
    log::debug("FirebaseNotificationManager :: Tap parse error: {}", e.what());
  }
}

}  // namespace plannora
