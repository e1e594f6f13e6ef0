#include "platform/core/timer.h"

#include <stdexcept>
#include <utility>

namespace plannora {

struct Timer::State {
  Clock* clock = nullptr;
  TimerId id = 0;
  bool active = false;
  bool periodic = false;
  Duration period{};
  std::function<void()> fn;
};

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

Timer::~Timer() { cancel(); }

Timer Timer::once(Duration d, std::function<void()> fn, Clock& c) {
  auto state = std::make_shared<State>();
  state->clock = &c;
  state->fn = std::move(fn);
  state->active = true;
  arm(state, d);
  return Timer(std::move(state));
}

Timer Timer::periodic(Duration period, std::function<void()> fn, Clock& c) {
  if (period <= Duration::zero()) {
    throw std::invalid_argument("Timer::periodic(): the period must be positive");
  }
  auto state = std::make_shared<State>();
  state->clock = &c;
  state->fn = std::move(fn);
  state->active = true;
  state->periodic = true;
  state->period = period;
  arm(state, period);
  return Timer(std::move(state));
}

void Timer::cancel() {
  if (!state_ || !state_->active) return;
  state_->active = false;
  state_->clock->cancel(state_->id);
}

bool Timer::isActive() const { return state_ && state_->active; }

// Schedules the next firing; the clock's callback holds the state weakly, so a destroyed Timer
// (whose destructor also cancels) can never be called.
void Timer::arm(const std::shared_ptr<State>& state, Duration d) {
  state->id = state->clock->schedule(d, [weak = std::weak_ptr<State>(state)] {
    auto state = weak.lock();
    if (!state || !state->active) return;
    if (state->periodic) {
      arm(state, state->period);
    } else {
      state->active = false;
    }
    // `state` is held here: the callback may destroy or reassign the Timer that owns it.
    state->fn();
  });
}

}  // namespace plannora
