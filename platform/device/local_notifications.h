#pragma once
// LocalNotifications: the phone's local-notification service: show a notification now,
// schedule one for a wall-clock time, cancel one by id or all of them, and hand the payload of
// a tapped notification back to the app.
//
// A notification carries an id (a later one with the same id replaces it, shown or pending),
// a title, a body, an optional payload (text handed back on a tap) and whether it makes a
// sound (with the packaged sound file's name).
//
// HeadlessLocalNotifications keeps the pending list in a JSON file of the data directory, so a
// schedule survives a restart of the app, and fires each entry on the loop's clock. What fires
// is "delivered": kept in delivered() (newest last, one per id) and handed to the delivery
// listener, which is how the host draws its banner. tap(id) plays the user's tap on a
// delivered notification. A schedule for a time already past fires at once on load (the
// phone would have shown it while the app was closed) but is refused by schedule() itself.
// The app's background processes schedule into the same file; reload() takes their changes in.
// A pending notification whose time has come is delivered before a new schedule with its id
// replaces it (the end of one interval and the schedule of the next land on the same moment).
//
// Lifetime: app-wide; must not outlive the process clock. Threading: the loop.
//
//   HeadlessLocalNotifications notes(dataDir.path() / "local_notifications.json");
//   notes.schedule({.id = 7, .title = "Done", .body = "Take a break"}, at);
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/device/store_error.h"

namespace plannora {

struct LocalNotification {
  std::int64_t id = 0;
  std::string title;
  std::string body;
  std::string payload;     // empty: nothing to hand back on a tap
  bool sound = true;
  std::string soundFile;   // the packaged sound, "" = the system's default
  std::int64_t fireAtMs = 0;  // schedule time, milliseconds since the epoch (0 = shown now)
  bool operator==(const LocalNotification&) const = default;
};

class LocalNotifications {
 public:
  using TapHandler = std::function<void(const std::string& payload)>;
  virtual ~LocalNotifications() = default;

  virtual void setTapHandler(TapHandler handler) = 0;
  virtual StoreResult<void> show(LocalNotification notification) = 0;
  // Fires at notification.fireAtMs; a time not after now is refused (InvalidArgument).
  virtual StoreResult<void> schedule(LocalNotification notification) = 0;
  // Removes a pending or shown notification; an unknown id is not an error.
  virtual StoreResult<void> cancel(std::int64_t id) = 0;
  virtual StoreResult<void> cancelAll() = 0;
  virtual std::vector<LocalNotification> pending() const = 0;
};

class HeadlessLocalNotifications : public LocalNotifications {
 public:
  using DeliveryListener = std::function<void(const LocalNotification&)>;

  // Loads the pending list from `file` (a missing or unreadable file is an empty list) and
  // arms its entries on the process clock.
  explicit HeadlessLocalNotifications(std::filesystem::path file);
  ~HeadlessLocalNotifications() override;

  void setTapHandler(TapHandler handler) override { tapHandler_ = std::move(handler); }
  StoreResult<void> show(LocalNotification notification) override;
  StoreResult<void> schedule(LocalNotification notification) override;
  StoreResult<void> cancel(std::int64_t id) override;
  StoreResult<void> cancelAll() override;
  std::vector<LocalNotification> pending() const override;

  const std::vector<LocalNotification>& delivered() const { return delivered_; }
  void setDeliveryListener(DeliveryListener listener) { deliveryListener_ = std::move(listener); }
  // A tap on delivered notification `id`: it leaves the delivered list and its payload, when
  // not empty, goes to the tap handler. False when no such notification is shown.
  bool tap(std::int64_t id);
  // Called when a shown notification is removed (cancel, cancelAll, tap), so a banner goes too.
  void setRemovalListener(std::function<void(std::int64_t id)> listener) { removalListener_ = std::move(listener); }
  // Reads the pending list again from the file, which another process of the app (a widget's
  // background run) may have changed, and arms what it holds now.
  void reload();

 private:
  void load();
  void arm(std::int64_t id);
  void fire(std::int64_t id);
  void deliver(LocalNotification notification);
  void forgetDelivered(std::int64_t id);
  StoreResult<void> save() const;

  std::filesystem::path file_;
  std::map<std::int64_t, LocalNotification> pending_;
  // Scheduled on the process clock by id, not held as Timers: the service may outlive the
  // app's clock (the host keeps it in its own locator), and a cancel on a later clock is harmless.
  std::map<std::int64_t, TimerId> timers_;
  void disarm(std::int64_t id);
  std::vector<LocalNotification> delivered_;
  TapHandler tapHandler_;
  DeliveryListener deliveryListener_;
  std::function<void(std::int64_t)> removalListener_;
};

}  // namespace plannora
