#pragma once
// RunClock: the clock a program installs for its run, one that can be ended before its loop is
// destroyed.
//
// Why: destroying the loop frees the work still queued on it (coroutine frames waiting on a
// socket or a timer), and what those frames hold may, as it goes, start a task or cancel a
// timer: it asks clock() for the loop. With the start-up default back in place that throws,
// inside a destructor, and the process ends with terminate. With the run's own clock still
// there, its timers (asio timers on the loop) would outlive the loop. So the run keeps this
// clock installed until the loop is gone, and end() drops the timers first.
//
// What: until end(), every call goes to the clock it was made with (a SystemClock, or an
// AdjustableClock). end() lets go of that clock, which nothing else holds, so it is destroyed
// and its pending timers are dropped without running; after it, schedule() gives an id that never fires, cancel() finds
// nothing, nowMicros() is the system's time, and executor() is still the loop's, so work
// started while the loop is destroyed is queued there and freed with it.
//
// RunLoop is a run's loop with a RunClock installed on it, torn down in that order: the clock
// ends, the loop is destroyed, the clock is uninstalled.
//
// Lifetime: RunLoop first among a run's objects, so it goes last. Threading: the loop's thread.
//
//   RunLoop run;                      // a SystemClock, or RunLoop run(makeAdjustableClock)
//   HttpClient http(run.io().get_executor());
//   run.io().run();
#include <functional>
#include <memory>

#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"

namespace plannora {

class RunClock : public Clock {
 public:
  explicit RunClock(std::shared_ptr<Clock> inner);

  std::int64_t nowMicros() const override;
  TimerId schedule(Duration d, std::function<void()> fn) override;
  bool cancel(TimerId id) override;
  Executor executor() const override { return executor_; }

  void end();
  bool ended() const { return !inner_; }

 private:
  std::shared_ptr<Clock> inner_;
  Executor executor_;
  TimerId nextEndedId_ = 0;
};

class RunLoop {
 public:
  using MakeClock = std::function<std::shared_ptr<Clock>(Executor)>;
  // `makeClock` makes the run's clock on the loop's executor; null: a SystemClock.
  explicit RunLoop(const MakeClock& makeClock = nullptr);
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  boost::asio::io_context& io() { return *io_; }
  const std::shared_ptr<RunClock>& clock() const { return clock_; }

 private:
  std::unique_ptr<boost::asio::io_context> io_;
  std::shared_ptr<RunClock> clock_;
};

}  // namespace plannora
