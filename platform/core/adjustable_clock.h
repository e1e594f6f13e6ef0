#pragma once
// AdjustableClock: the system's wall time and real timers, plus a jump forward on request. The
// host installs it instead of SystemClock when it runs with its test hooks, so a walk in the
// browser can move the App's time ahead ("the focus interval is over") instead of waiting.
//
// What: nowMicros() is the system's time plus every advance() so far; a timer fires when the
// time so read reaches its deadline. advance(d) moves the time forward by d (d <= 0 does
// nothing) and re-arms every pending timer for what is left of it: those now due run on the loop
// as soon as it turns (in deadline order), the others wait for the rest of their time.
//
// Lifetime: like SystemClock: must outlive its timers and be destroyed before the loop; pending
// timers are dropped with it. Threading: the loop's thread only (post advance() to the loop).
//
//   auto clock = std::make_shared<AdjustableClock>(io.get_executor());
//   setClock(clock);
//   clock->advance(std::chrono::seconds(15));   // a timer due in 12 s runs at the loop's next turn
#include <map>
#include <memory>

#include <boost/asio/steady_timer.hpp>

#include "platform/core/clock.h"

namespace plannora {

class AdjustableClock : public Clock {
 public:
  explicit AdjustableClock(Executor ex);
  ~AdjustableClock() override;

  std::int64_t nowMicros() const override;
  TimerId schedule(Duration d, std::function<void()> fn) override;
  bool cancel(TimerId id) override;
  Executor executor() const override { return ex_; }

  void advance(Duration d);
  // The sum of the advances so far.
  Duration offset() const { return Duration(offsetMicros_); }

 private:
  struct Entry {
    std::int64_t deadline = 0;  // in this clock's time
    std::function<void()> fn;
    std::unique_ptr<boost::asio::steady_timer> timer;
  };
  struct State {
    TimerId nextId = 1;
    std::map<TimerId, Entry> timers;
  };
  // (Re)starts the entry's timer for the time left until its deadline.
  void arm(TimerId id, Entry& entry);

  Executor ex_;
  std::int64_t offsetMicros_ = 0;
  std::shared_ptr<State> state_;
};

}  // namespace plannora
