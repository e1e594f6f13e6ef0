#include "lib/features/auth/resend_cooldown.h"

#include <chrono>

#include <fmt/format.h>

namespace plannora {

std::string formatCooldown(int seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void ResendCooldown::start() {
  remaining_ = seconds_;
  // The timer is a member: destroying this object cancels it, so `this` is alive in each tick.
  timer_ = Timer::periodic(std::chrono::seconds(1), [this] { tick(); });
}

void ResendCooldown::tick() {
  if (remaining_ <= 1) {
    remaining_ = 0;
    timer_.cancel();
  } else {
    --remaining_;
  }
  if (onTick_) onTick_();
}

}  // namespace plannora
