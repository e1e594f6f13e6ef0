#pragma once
// FirebaseNotificationManagerV2: the app's side of the push service. It hands the device's push
// token to the token callback (which sends it to the backend), shows a message that arrives
// while the app is open as a local notification (unless the foreground filter took it, or its
// data is empty), and turns a tap on a push, whether it brought the app back, started it, or
// was on a notification shown in the foreground, into the tap callback.
//
// Each message is shown at most once: the push service may hand the same message over again
// (a reconnect), and a second banner for it would be noise.
//
// Never throws: failures are logged and swallowed; getToken() answers "" then.
//
// Lifetime: app-wide (over the platform's push service and the local notification manager).
// Threading: the loop.
//
//   manager.initialize(filter, [](const CustomNotificationModel& tapped) { ... },
//                      [](const std::string& token) { sendToBackend(token); });
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <boost/json/object.hpp>

#include "lib/managers/notifications/local_notification_manager_v2.h"
#include "platform/device/push_messaging.h"

namespace plannora {

// What a tap on a notification hands to the app: "title" and "body" of the data (empty when
// absent) and the whole data map.
struct CustomNotificationModel {
  std::string title;
  std::string body;
  boost::json::object data;

  static CustomNotificationModel fromMap(const boost::json::object& map);
  boost::json::object toJson() const;
  std::string toString() const;
  bool operator==(const CustomNotificationModel&) const = default;
};

class FirebaseNotificationManagerV2 {
 public:
  using ForegroundFilter = std::function<bool(const boost::json::object& data)>;
  using TapCallback = std::function<void(const CustomNotificationModel&)>;
  using TokenCallback = std::function<void(const std::string& token)>;

  // `fallbackTitle` gives the title of a message without one (the environment's app title).
  FirebaseNotificationManagerV2(std::shared_ptr<PushMessaging> push,
                                std::shared_ptr<LocalNotificationManagerV2> local = nullptr,
                                std::function<std::string()> fallbackTitle = {})
      : push_(std::move(push)), local_(std::move(local)), fallbackTitle_(std::move(fallbackTitle)) {}

  std::string getToken();
  // Once per manager: a second call does nothing. Every callback may be empty.
  void initialize(ForegroundFilter foregroundFilter, TapCallback onTap, TokenCallback onToken);
  bool initialized() const { return initialized_; }

 private:
  void onForegroundMessage(const PushMessage& message);
  void handleTap(const boost::json::object& data);

  std::shared_ptr<PushMessaging> push_;
  std::shared_ptr<LocalNotificationManagerV2> local_;
  std::function<std::string()> fallbackTitle_;
  ForegroundFilter foregroundFilter_;
  TapCallback onTap_;
  bool initialized_ = false;
  std::deque<std::string> shownMessageIds_;  // the latest ones, to show each message once
};

// A push message's data map as a JSON object (text values).
boost::json::object pushData(const PushMessage& message);

}  // namespace plannora
