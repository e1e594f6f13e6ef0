/*
 * Decides from stored preferences whether to ask for a rating, keeps the records behind that
 * decision, and leads a rated user to the review sheet or the store page. Calls run from
 * RatingUseCase to RatingManager, which reads and writes the preferences itself and leaves the
 * review to IRatingService. Showings must be recorded through recordRatingShown, since the rule
 * reads the count and date written there.
 */
#include "lib/managers/rating/rating_manager.h"

#include "platform/core/date_time.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"

namespace plannora {

const char* ratingPicture(RatingEnum rating) {
  switch (rating) {
    case RatingEnum::extremelyDisSatisfied: return "assets/svgs/extremely_dissatisfied.svg";
    case RatingEnum::disSatisfied: return "assets/svgs/dissatisfied.svg";
    case RatingEnum::neutral: return "assets/svgs/neutral.svg";
    case RatingEnum::happy: return "assets/svgs/happy.svg";
    case RatingEnum::veryHappy: return "assets/svgs/very_happy.svg";
  }
  // Reached only by a value outside the five enumerators, for example one cast from an integer.
  return "assets/svgs/neutral.svg";
}

Task<bool> RatingService::isAvailable() {
  try {
    // A null review_ ends the expression before the await and gives false, which sends the caller
    // to the store page.
    co_return review_ && co_await review_->isAvailable();
  } catch (const std::exception& e) {
    log::debug("review availability: {}", e.what());
    co_return false;
  }
}

Task<void> RatingService::requestReviewWithFallback() {
  // True implies that review_ is set, so the call below needs no null check of its own. An
  // exception from requestReview does not lead to the store page;
  // RatingManager::requestNativeReview logs it.
  if (co_await isAvailable()) {
    co_await review_->requestReview();
  } else {
    co_await openAppStore();
  }
}

Task<void> RatingService::openAppStore() {
  if (openStore_) co_await openStore_();
}

Task<bool> RatingManager::shouldRequestRating() {
  try {
    if (preferences_->getRatingDismissed()) co_return false;
    if (!preferences_->getHasAddedFirstTask()) co_return false;
    if (preferences_->getRatingShownCount() >= 2) co_return false;
    const std::optional<DateTime> last = preferences_->getLastRatingRequestDate();
    if (!last) co_return true;
    // The divisor is one day in microseconds, 86,400 × 1,000,000, and the division drops the
    // remainder: 29 days and 23 hours count as 29, still short of an interval of 30.
    const std::int64_t days = DateTime::now().difference(*last).count() / (std::int64_t{86'400} * 1'000'000);
    const std::int64_t interval = config_ ? config_->ratingDaysBetweenRequests() : 30;
    co_return days >= interval;
  } catch (const std::exception& e) {
    log::debug("rating rule: {}", e.what());
    co_return false;
  }
}

Task<void> RatingManager::recordRatingShown() {
  try {
    // The count goes first: if it throws, the date is not written either.
    preferences_->incrementRatingShownCount();
    preferences_->setRatingRequestDate(DateTime::now());
  } catch (const std::exception& e) {
    log::debug("rating record: {}", e.what());
  }
  co_return;
}

Task<void> RatingManager::requestNativeReview() {
  try {
    co_await service_->requestReviewWithFallback();
  } catch (const std::exception& e) {
    log::debug("rating review: {}", e.what());
  }
}

Task<void> RatingManager::dismissRating() {
  preferences_->setRatingDismissed();
  co_return;
}

Task<void> RatingManager::markFirstTaskAdded() {
  preferences_->setHasAddedFirstTask();
  co_return;
}

Task<void> RatingManager::incrementLaunchCount() {
  preferences_->incrementAppLaunchCount();
  co_return;
}

Task<void> RatingManager::resetRatingState() {
  preferences_->clearRatingData();
  co_return;
}

void registerRatingDependencies(std::function<Task<void>()> openStore) {
  auto& locator = sl();
  if (!locator.isRegistered<IRatingService>()) {
    locator.registerLazySingleton<IRatingService>([openStore] {
      return std::make_shared<RatingService>(sl().isRegistered<StoreReview>() ? sl().get<StoreReview>() : nullptr,
                                             openStore);
    });
  }
  if (!locator.isRegistered<RatingManager>()) {
    // The factory looks its three dependencies up when it runs, not here, so they may be
    // registered after this call but before the manager is first built.
    locator.registerLazySingleton<RatingManager>([] {
      return std::make_shared<RatingManager>(sl().get<IRatingService>(), sl().get<ISharedPreferenceService>(),
                                             sl().get<IAppRemoteConfig>());
    });
  }
  if (!locator.isRegistered<RatingUseCase>()) {
    locator.registerLazySingleton<RatingUseCase>([] { return std::make_shared<RatingUseCase>(sl().get<RatingManager>()); });
  }
}

}  // namespace plannora
