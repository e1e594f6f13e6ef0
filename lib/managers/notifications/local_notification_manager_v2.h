#pragma once
// LocalNotificationManagerV2: the app's one door to the phone's local notifications. It
// schedules the focus timer's end-of-interval notification (always id 920401, so a new
// schedule replaces the last and cancel() removes it), cancels everything on sign-out, and
// turns a tap on a notification with a payload into the app's tap callback. Sound follows the
// reminder settings' sound switch (the packaged "pnr_notification.caf" when on, silent when
// off); both switches are on until updateNotificationPreferences() is called.
//
// Failures never reach the user: they go to the debug log.
//
// Lifetime: one per app run (registered app-wide); the platform service must outlive it.
// Threading: the loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <boost/json.hpp>

#include "platform/core/date_time.h"
#include "platform/device/local_notifications.h"
#include "platform/device/push_messaging.h"

namespace plannora {

inline constexpr std::int64_t kFocusTimerNotificationId = 920401;
inline constexpr std::string_view kNotificationSoundFile = "pnr_notification.caf";

class LocalNotificationManagerV2 {
 public:
  // Receives the decoded payload of a tapped notification.
  using TapCallback = std::function<void(const boost::json::object& data)>;

  explicit LocalNotificationManagerV2(std::shared_ptr<LocalNotifications> platform);

  // Routes taps on notifications to handleNotificationTap().
  void init();
  void setTapCallback(TapCallback callback) { tapCallback_ = std::move(callback); }
  void updateNotificationPreferences(bool sound, bool vibrate);
  bool sound() const { return sound_; }
  bool vibrate() const { return vibrate_; }

  // Shows a push message now and returns its id: the data's "id" when it is a whole number
  // that fits in 32 bits (a later message with the same id replaces it), otherwise now in whole
  // seconds. The title is the message's, or `fallbackTitle` when it has none; the payload
  // handed back on a tap is the data map as JSON.
  std::int64_t show(const PushMessage& message, const std::string& fallbackTitle);
  // Schedules notification 920401 at `time`; a time already past schedules nothing.
  void schedule(const std::string& title, const std::string& body, const DateTime& time);
  // Cancels notification 920401.
  void cancel();
  void cancelAll();
  // A tap's payload: empty does nothing; otherwise its JSON object goes to the tap callback.
  void handleNotificationTap(const std::string& payload);

 private:
  std::shared_ptr<LocalNotifications> platform_;
  TapCallback tapCallback_;
  bool sound_ = true;
  bool vibrate_ = true;
};

}  // namespace plannora
