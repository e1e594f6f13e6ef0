#pragma once
// Clock: the one source of "now" (wall time) and the driver of every timer and delay.
//
// What: nowMicros() is wall time in microseconds since the Unix epoch; schedule(d, fn) runs fn
// once on the loop after d (a negative d counts as zero); cancel(id) stops a scheduled fn and
// says whether it was still pending.
//  - SystemClock: real time, timers are boost::asio::steady_timer on the given executor.
//  - ManualClock: virtual time for tests; nothing happens until advance() or runUntilIdle().
// executor() is the loop the clock's timers run on; task scopes start their tasks there too.
// The process-wide clock is clock(); start-up installs a SystemClock, tests install a
// ManualClock with setClock(). Until one is installed, clock() gives system time and refuses
// to schedule (there is no loop to run timers on).
//
// Lifetime: a clock must outlive its timers (Timer, delay) and must be destroyed before the
// io_context it posts to. Destroying a clock drops its pending timers without running them.
// Threading: loop thread only (setClock at start-up or in test set-up, before use).
//
// Example (test):
//   boost::asio::io_context io;
//   auto manual = std::make_shared<ManualClock>(io, 0);
//   setClock(manual);
//   Timer t = Timer::once(std::chrono::seconds(5), [&] { fired = true; });
//   manual->advance(std::chrono::seconds(5));   // fired == true
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include <boost/asio/io_context.hpp>

#include "platform/core/duration.h"
#include "platform/core/task.h"

namespace plannora {

using TimerId = std::uint64_t;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMicros() const = 0;
  virtual TimerId schedule(Duration d, std::function<void()> fn) = 0;
  virtual bool cancel(TimerId id) = 0;
  // The loop's executor; throws std::logic_error when the clock has no loop.
  virtual Executor executor() const = 0;
};

// The process-wide clock.
Clock& clock();
// Installs the process-wide clock; nullptr restores the start-up default (no timers).
void setClock(std::shared_ptr<Clock> c);

class SystemClock : public Clock {
 public:
  explicit SystemClock(Executor ex);
  ~SystemClock() override;
  std::int64_t nowMicros() const override;
  TimerId schedule(Duration d, std::function<void()> fn) override;
  bool cancel(TimerId id) override;
  Executor executor() const override { return ex_; }

 private:
  struct State;
  Executor ex_;
  std::shared_ptr<State> state_;
};

class ManualClock : public Clock {
 public:
  ManualClock(boost::asio::io_context& io, std::int64_t startMicros);
  std::int64_t nowMicros() const override;
  TimerId schedule(Duration d, std::function<void()> fn) override;
  bool cancel(TimerId id) override;
  Executor executor() const override { return io_.get_executor(); }

  // Moves time forward by d: runs ready loop work, then fires each timer due within d in
  // deadline order (ties in creation order), setting now to its deadline and running the loop
  // work it causes before the next one. Timers created on the way take part if due within d.
  // Ends with now = start + d and the loop idle.
  void advance(Duration d);
  // Runs ready loop work and timers already due, without moving time, until nothing is ready.
  void runUntilIdle();
  std::size_t pendingTimers() const;

 private:
  void pollLoop();
  bool fireNextDue(std::int64_t limit);

  boost::asio::io_context& io_;
  std::int64_t now_;
  TimerId nextId_ = 1;
  // Ordered by (deadline, id): ids grow with creation, so ties fire in creation order.
  std::map<std::pair<std::int64_t, TimerId>, std::function<void()>> queue_;
  std::unordered_map<TimerId, std::int64_t> deadlines_;
  bool advancing_ = false;
};

}  // namespace plannora
