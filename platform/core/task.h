#pragma once
// Task<T>, Executor and spawn(): the coroutine vocabulary of the loop.
//
// What: a Task<T> is a boost::asio::awaitable<T>; `co_await` it inside another task, or start
// it with spawn(). spawn() is the one way to start detached work: an exception that escapes the
// task goes to the crash handler together with the task's name (the "guarded zone").
// CancelledError escaping a task is a normal end of cancelled work and is not reported.
//
// Lifetime: a spawned task owns its coroutine frame; the frame lives until the task finishes or
// the io_context that runs it is destroyed. Capture what the task needs by value or keep the
// owner alive (shared_from_this) or cancel the task when the owner closes.
//
// Threading: the loop is one boost::asio::io_context run on the main thread; every task resumes
// on the executor it was spawned on. Other threads hand work to the loop with
// `boost::asio::post(executor, fn)`; nothing else in this module is safe to call off the loop.
//
// Example:
//   spawn(io.get_executor(), refresh(), "refresh");
//   spawn(io.get_executor(), load(), [](std::exception_ptr e, int n) { ... });
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>

namespace plannora {

template <class T = void>
using Task = boost::asio::awaitable<T>;
using Executor = boost::asio::any_io_executor;

// Receives every uncaught exception of the guarded zone; `where` names the task or callback.
using CrashHandler = std::function<void(std::exception_ptr, std::string_view where)>;

// Installs the crash handler (an empty one restores the default, which writes an error log line).
// Call at start-up or in a test's set-up; the handler runs on the thread that reports.
void setCrashHandler(CrashHandler handler);
// Sends an exception to the crash handler. CancelledError is not a crash and is dropped.
void reportCrash(std::exception_ptr error, std::string_view where);
// The message of an error for a log line: what() of a std::exception, `otherwise` for anything
// else thrown.
std::string describeError(std::exception_ptr error, std::string_view otherwise = "unknown exception");

namespace detail {
// Runs a completion callback, reporting what it throws instead of letting it unwind the loop.
template <class Fn, class... Args>
void runGuarded(Fn& fn, std::string_view where, Args&&... args) {
  try {
    fn(std::forward<Args>(args)...);
  } catch (...) {
    reportCrash(std::current_exception(), where);
  }
}
}  // namespace detail

// Starts `task` detached on `ex`; an escaping exception is reported under `name`.
template <class T>
void spawn(Executor ex, Task<T> task, std::string name = "task") {
  boost::asio::co_spawn(std::move(ex), std::move(task),
                        [name = std::move(name)](std::exception_ptr error, auto&&...) {
                          if (error) reportCrash(error, name);
                        });
}

// Starts `task` detached on `ex` and calls `onDone` on the loop when it ends: with the error
// (and a default-constructed T) or with no error and the result.
template <class T>
void spawn(Executor ex, Task<T> task,
           std::type_identity_t<std::function<void(std::exception_ptr, T)>> onDone) {
  boost::asio::co_spawn(std::move(ex), std::move(task),
                        [onDone = std::move(onDone)](std::exception_ptr error, T value) mutable {
                          detail::runGuarded(onDone, "task completion", error, std::move(value));
                        });
}

inline void spawn(Executor ex, Task<void> task, std::function<void(std::exception_ptr)> onDone) {
  boost::asio::co_spawn(std::move(ex), std::move(task),
                        [onDone = std::move(onDone)](std::exception_ptr error) mutable {
                          detail::runGuarded(onDone, "task completion", error);
                        });
}

}  // namespace plannora
