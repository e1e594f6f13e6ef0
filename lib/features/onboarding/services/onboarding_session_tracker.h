#pragma once
// OnboardingSessionTracker: how long the guided set-up and the last timetable reading took, for
// the onboarding's analytics. Times come from the loop's clock (DateTime::now()), so tests drive
// them with the manual clock. Nothing is stored.
//
//   markStarted()       session starts now; step count 0 (the reading's start is kept)
//   markStep()          starts the session when none is running, then counts a step
//   markParseStarted()  a reading starts now
//   elapsedSeconds()    whole seconds since the session started (0 before)
//   parseElapsedMs()    whole milliseconds since the reading started (0 before)
//
// Lifetime: one per process (instance()); tests may build their own. Threading: UI loop only.
#include <cstdint>
#include <optional>

#include "platform/core/date_time.h"

namespace plannora {

class OnboardingSessionTracker {
 public:
  static OnboardingSessionTracker& instance();

  void markStarted();
  void markStep();
  void markParseStarted();
  std::int64_t elapsedSeconds() const;
  std::int64_t parseElapsedMs() const;

  std::optional<DateTime> startedAt() const { return startedAt_; }
  int stepIndex() const { return stepIndex_; }
  std::optional<DateTime> parseStartedAt() const { return parseStartedAt_; }

 private:
  std::optional<DateTime> startedAt_;
  int stepIndex_ = 0;
  std::optional<DateTime> parseStartedAt_;
};

}  // namespace plannora
