/*
 * Answers with the system time in microseconds, or with a fixed value while one is pinned.
 */
#include "backend/store/server_clock.h"

#include <chrono>

namespace plannora {

std::int64_t ServerClock::nowMicros() const {
  if (pinned_.load()) return pinnedMicros_.load();
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void ServerClock::pin(std::optional<std::int64_t> micros) {
  if (micros) {
    // Stored before the flag, so a reader that sees the flag set also finds this time.
    pinnedMicros_.store(*micros);
    pinned_.store(true);
  } else {
    pinned_.store(false);
  }
}

}  // namespace plannora
