#pragma once
// Debouncer: runs an action 100 milliseconds after the last call of run(); each call cancels
// the pending one. The delay runs on the loop's clock, so tests drive it with a manual clock.
//
// Lifetime: the pending action is cancelled when the debouncer goes.
// Threading: loop thread only.
#include <functional>
#include <optional>

#include "platform/core/timer.h"

namespace plannora {

class Debouncer {
 public:
  static constexpr Duration kDelay = std::chrono::milliseconds(100);

  void run(std::function<void()> action) {
    timer_.reset();
    timer_.emplace(Timer::once(kDelay, std::move(action)));
  }

 private:
  std::optional<Timer> timer_;
};

}  // namespace plannora
