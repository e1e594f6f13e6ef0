#pragma once
// Timer: a one-shot or periodic callback on a Clock, cancelled when the Timer goes.
//
// What: Timer::once(d, fn) runs fn once after d; Timer::periodic(p, fn) runs fn every p (p > 0;
// each tick is scheduled p after the previous one fired, so on a ManualClock ticks land exactly
// on start + n * p). isActive() is true until a one-shot timer fired or any timer is cancelled.
// The callback may cancel or destroy its own Timer.
// Lifetime: move-only RAII handle; destruction cancels. The Clock must outlive the Timer.
// Threading: loop thread only; callbacks run on the loop.
//
// Example:
//   Timer tick = Timer::periodic(std::chrono::seconds(1), [this] { onTick(); });
#include <functional>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/duration.h"

namespace plannora {

class Timer {
 public:
  Timer() = default;  // inactive
  Timer(Timer&& other) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  static Timer once(Duration d, std::function<void()> fn, Clock& c = clock());
  // Throws std::invalid_argument when period <= 0.
  static Timer periodic(Duration period, std::function<void()> fn, Clock& c = clock());

  void cancel();
  bool isActive() const;

 private:
  struct State;
  static void arm(const std::shared_ptr<State>& state, Duration d);
  explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace plannora
