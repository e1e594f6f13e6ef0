// PageNotifications: the phone's local notifications as the person at the page sees them. The
// pending list and its firing are HeadlessLocalNotifications' (a file in the data directory,
// the loop's clock); each delivered notification is drawn as a banner over the phone (a
// PagePrompts prompt of kind "notification" with its id, title and body). Tapping the banner
// is the user's tap: its payload goes back to the App; dismissing it only hides it. A
// notification the App cancels takes its banner away.
//
// The headless list is opened on the first call, when the App's clock runs (the host creates
// this service before the App starts).
//
// Lifetime: held by the host's service locator; PagePrompts outlives it.
// Threading: the loop.
#pragma once

#include <filesystem>
#include <memory>

#include "host/page_prompts.h"
#include "platform/device/local_notifications.h"

namespace plannora::host {

class PageNotifications final : public LocalNotifications {
 public:
  PageNotifications(PagePrompts& prompts, std::filesystem::path file);
  ~PageNotifications() override;

  void setTapHandler(TapHandler handler) override;
  StoreResult<void> show(LocalNotification notification) override;
  StoreResult<void> schedule(LocalNotification notification) override;
  StoreResult<void> cancel(std::int64_t id) override;
  StoreResult<void> cancelAll() override;
  std::vector<LocalNotification> pending() const override;
  // Takes in what a background run of the App changed in the pending list's file (a focus
  // session started from the widget schedules its end there).
  void reload();

 private:
  HeadlessLocalNotifications& list() const;
  void showBanner(const LocalNotification& notification) const;

  PagePrompts& prompts_;
  std::filesystem::path file_;
  mutable std::shared_ptr<HeadlessLocalNotifications> list_;
};

}  // namespace plannora::host
