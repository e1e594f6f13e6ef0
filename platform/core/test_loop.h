#pragma once
// Test helpers for the loop: run a task to its end, and install a clock for one test.
//
// runTask(io, task) runs the io_context until the task finishes and returns its result (or
// rethrows its error). It waits for work posted from other threads (a loopback HTTP server),
// but nothing moves a ManualClock: a task that waits on virtual time must be spawned and driven
// with ManualClock::advance(). If nothing at all happens for 30 seconds runTask throws
// std::logic_error rather than hang the test run.
// ScopedClockForTesting installs a clock as the process-wide clock() and restores the default
// when it goes. Threading: the test's main thread, which is the loop thread.
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"
#include "platform/core/task.h"

namespace plannora {

template <class T>
T runTask(boost::asio::io_context& io, Task<T> task) {
  bool done = false;
  std::exception_ptr error;
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
  if constexpr (std::is_void_v<T>) {
    spawn(io.get_executor(), std::move(task), [&](std::exception_ptr e) {
      error = e;
      done = true;
    });
  } else {
    spawn(io.get_executor(), std::move(task), [&](std::exception_ptr e, T value) {
      error = e;
      if (!e) result.emplace(std::move(value));
      done = true;
    });
  }
  auto guard = boost::asio::make_work_guard(io);
  if (io.stopped()) io.restart();
  auto lastProgress = std::chrono::steady_clock::now();
  while (!done) {
    if (io.run_one_for(std::chrono::milliseconds(100)) > 0) {
      lastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(30)) {
      throw std::logic_error(
          "runTask: the task made no progress for 30 s; if it waits on a ManualClock, spawn it "
          "and call advance()");
    }
  }
  guard.reset();
  io.poll();  // let the completion's follow-up work run
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

class ScopedClockForTesting {
 public:
  explicit ScopedClockForTesting(std::shared_ptr<Clock> c) { setClock(std::move(c)); }
  ~ScopedClockForTesting() { setClock(nullptr); }
  ScopedClockForTesting(const ScopedClockForTesting&) = delete;
  ScopedClockForTesting& operator=(const ScopedClockForTesting&) = delete;
};

}  // namespace plannora
