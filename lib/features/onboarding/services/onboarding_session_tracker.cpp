/*
 * Keeps two start times and a step count, and works out elapsed time on request by subtracting a
 * start from the current clock reading.
 */
#include "lib/features/onboarding/services/onboarding_session_tracker.h"

namespace plannora {

OnboardingSessionTracker& OnboardingSessionTracker::instance() {
  static OnboardingSessionTracker tracker;
  return tracker;
}

void OnboardingSessionTracker::markStarted() {
  startedAt_ = DateTime::now();
  stepIndex_ = 0;
}

void OnboardingSessionTracker::markStep() {
  if (!startedAt_) markStarted();
  ++stepIndex_;
}

void OnboardingSessionTracker::markParseStarted() { parseStartedAt_ = DateTime::now(); }

std::int64_t OnboardingSessionTracker::elapsedSeconds() const {
  if (!startedAt_) return 0;
  // The difference counts microseconds and integer division drops the fraction: 2,900,000 gives 2.
  return DateTime::now().difference(*startedAt_).count() / 1'000'000;
}

std::int64_t OnboardingSessionTracker::parseElapsedMs() const {
  if (!parseStartedAt_) return 0;
  return DateTime::now().difference(*parseStartedAt_).count() / 1'000;
}

}  // namespace plannora
