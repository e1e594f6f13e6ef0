#pragma once
// StoreReview: the app store's in-app review sheet ("Enjoying Plannora?" with its stars).
// The platform decides whether the sheet may show at all; the app only asks.
//
// HeadlessStoreReview counts the sheets asked for; a test can make it unavailable.
//
// Lifetime: one per process, registered in the service locator at start-up.
// Threading: UI loop only.
//
//   if (co_await review.isAvailable()) co_await review.requestReview();
#include "platform/core/task.h"

namespace plannora {

class StoreReview {
 public:
  virtual ~StoreReview() = default;
  // Whether the review sheet can be shown on this device now.
  virtual Task<bool> isAvailable() = 0;
  // Asks the platform to show the sheet; completes when it was handed over (the platform may
  // still decide not to show it, and never says what the user chose).
  virtual Task<void> requestReview() = 0;
};

class HeadlessStoreReview final : public StoreReview {
 public:
  Task<bool> isAvailable() override { co_return available_; }
  Task<void> requestReview() override {
    ++requested_;
    co_return;
  }

  void setAvailable(bool available) { available_ = available; }
  int reviewsRequested() const { return requested_; }

 private:
  bool available_ = true;
  int requested_ = 0;
};

}  // namespace plannora
