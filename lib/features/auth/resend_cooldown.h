#pragma once
// ResendCooldown: the wait before a code may be sent again. start() sets 30 seconds (or the
// length given at construction) and counts
// them down with a 1-second periodic timer on the loop's clock; a tick that finds 1 second or
// less left stops the timer at 0. onTick runs after every tick, so the screen redraws (start() leaves the redraw to its caller,
// which may be in the middle of building).
//
//   cooldown_.start();                          // on open, and after every resend
//   cooldown_.running() ? "Resend in " + cooldown_.text() : "Resend code"
//
// Lifetime: owned by the screen's state; destroying it (or stop()) cancels the timer.
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/core/timer.h"

namespace plannora {

// "0:30", "1:05": minutes, ":" and the seconds padded to two digits.
std::string formatCooldown(int seconds);

class ResendCooldown {
 public:
  static constexpr int kSeconds = 30;

  explicit ResendCooldown(std::function<void()> onTick = {}, int seconds = kSeconds)
      : onTick_(std::move(onTick)), seconds_(seconds) {}
  ResendCooldown(const ResendCooldown&) = delete;
  ResendCooldown& operator=(const ResendCooldown&) = delete;

  void start();
  void stop() { timer_.cancel(); }
  int remainingSeconds() const { return remaining_; }
  bool running() const { return remaining_ > 0; }
  std::string text() const { return formatCooldown(remaining_); }

 private:
  void tick();
  std::function<void()> onTick_;
  int seconds_;
  Timer timer_;
  int remaining_ = 0;
};

}  // namespace plannora
