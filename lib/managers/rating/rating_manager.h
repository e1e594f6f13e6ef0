#pragma once
// The rating prompt's rule and records.
//
// RatingService: the platform's in-app review sheet, with the app's store page as the fallback.
// RatingManager: when to ask (shouldRequestRating), in this order: never after "never ask
// again"; never before the user created a task; never after two showings; yes when it was
// never shown; else yes once `ratingDaysBetweenRequests` whole days (remote configuration,
// 30 by default) have passed since the last showing. Any error says no. The launch count
// and "rating_min_launch_count" take no part.
// RatingUseCase: what screens call; it forwards to the manager, whose errors never reach them.
//
// Lifetime: app-wide singletons registered by registerRatingDependencies(). Threading: the loop.
//
// Example:
//   if (co_await rating->shouldShowRatingDialog()) co_await rating->recordRatingShown();
#include <functional>
#include <memory>

#include "lib/managers/app_remote_config.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/device/store_review.h"

namespace plannora {

// The five answers of the rating dialog, with their values.
enum class RatingEnum { extremelyDisSatisfied = 1, disSatisfied = 2, neutral = 3, happy = 4, veryHappy = 5 };
// The picture that shows a choice.
const char* ratingPicture(RatingEnum rating);

class IRatingService {
 public:
  virtual ~IRatingService() = default;
  virtual Task<bool> isAvailable() = 0;
  virtual Task<void> requestReviewWithFallback() = 0;
  virtual Task<void> openAppStore() = 0;
};

class RatingService final : public IRatingService {
 public:
  // `openStore` opens the app's page in the store (the flavour's store id).
  RatingService(std::shared_ptr<StoreReview> review, std::function<Task<void>()> openStore)
      : review_(std::move(review)), openStore_(std::move(openStore)) {}
  Task<bool> isAvailable() override;
  Task<void> requestReviewWithFallback() override;
  Task<void> openAppStore() override;

 private:
  std::shared_ptr<StoreReview> review_;
  std::function<Task<void>()> openStore_;
};

class RatingManager {
 public:
  RatingManager(std::shared_ptr<IRatingService> service, std::shared_ptr<ISharedPreferenceService> preferences,
                std::shared_ptr<IAppRemoteConfig> config)
      : service_(std::move(service)), preferences_(std::move(preferences)), config_(std::move(config)) {}

  Task<bool> shouldRequestRating();
  Task<void> recordRatingShown();
  // The review sheet where available, else the store page.
  Task<void> requestNativeReview();
  Task<void> dismissRating();
  Task<void> markFirstTaskAdded();
  Task<void> incrementLaunchCount();
  Task<void> resetRatingState();

 private:
  std::shared_ptr<IRatingService> service_;
  std::shared_ptr<ISharedPreferenceService> preferences_;
  std::shared_ptr<IAppRemoteConfig> config_;
};

class RatingUseCase {
 public:
  explicit RatingUseCase(std::shared_ptr<RatingManager> manager) : manager_(std::move(manager)) {}
  Task<bool> shouldShowRatingDialog() { return manager_->shouldRequestRating(); }
  Task<void> recordRatingShown() { return manager_->recordRatingShown(); }
  Task<void> handleUserRated() { return manager_->requestNativeReview(); }
  Task<void> handleUserNever() { return manager_->dismissRating(); }
  Task<void> markFirstTaskAdded() { return manager_->markFirstTaskAdded(); }
  Task<void> incrementLaunchCount() { return manager_->incrementLaunchCount(); }
  Task<void> resetRatingState() { return manager_->resetRatingState(); }

 private:
  std::shared_ptr<RatingManager> manager_;
};

// Registers RatingService, RatingManager and RatingUseCase, each only when not registered yet.
void registerRatingDependencies(std::function<Task<void>()> openStore);

}  // namespace plannora
