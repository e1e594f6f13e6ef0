#pragma once
// Task<T>, Executor and spawn(): the coroutine vocabulary of the loop.
//
// What: a Task<T> is a boost::asio::awaitable<T>; `co_await` it inside another task, or start
// it with spawn(). spawn() is the one way to start detached work: an exception that escapes the
// task goes to the crash handler together with the task's name (the "guarded zone").
// CancelledError escaping a task is a normal end of cancelled work and is not reported.
//
// Lifetime: a spawned task owns its coroutine frame; the frame lives until the task finishes or
// the io_context that runs it is destroyed. The rules every task follows:
//  1. After a co_await, `this` may be gone. Work an object starts is launched through that
//     object's TaskScope (Cubit::launch, State::launch, a manager's own scope): the scope keeps
//     the object alive for it or checks on every resume that it is still open, and closing the
//     object cancels the work: none of its code runs after that (its frames are destroyed at
//     the next resume point; destructors of its locals still run, so they must not reach into
//     the owner). A bare isClosed() or mounted() check after a co_await is not enough: the
//     check itself reads the object, which may already be freed.
//  2. Where a coroutine is spawned without a scope, say next to the spawn() why what it touches
//     outlives it (a shared_ptr it holds, a weak handle it locks on resume). Inside a launched
//     task, `co_await this_coro::executor` ends with the task's owner: spawn work that others
//     share (a token refresh every request waits on) on unguarded(executor) instead.
//  3. A coroutine takes by value what it keeps across a suspension (request records, paths,
//     ids, strings): a `const T&` parameter dangles when the caller passed a temporary and
//     spawned the call, e.g. `spawn(ex, wrapper->onDelete(APIPaths::userSubject(id)))`.
//  4. g++ 12 destroys some temporaries inside a co_await expression twice (real memory errors
//     under ASan): build the awaited call's arguments as named locals first, then co_await.
//       ApiRequest request{...};                                       // named first
//       HttpResult r = co_await client->fetch(std::move(request));     // not fetch(ApiRequest{...})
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

namespace core_detail {
// Runs a completion callback, reporting what it throws instead of letting it unwind the loop.
template <class Fn, class... Args>
void runGuarded(Fn& fn, std::string_view where, Args&&... args) {
  try {
    fn(std::forward<Args>(args)...);
  } catch (...) {
    reportCrash(std::current_exception(), where);
  }
}
}  // namespace core_detail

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
                          core_detail::runGuarded(onDone, "task completion", error, std::move(value));
                        });
}

inline void spawn(Executor ex, Task<void> task, std::function<void(std::exception_ptr)> onDone) {
  boost::asio::co_spawn(std::move(ex), std::move(task),
                        [onDone = std::move(onDone)](std::exception_ptr error) mutable {
                          core_detail::runGuarded(onDone, "task completion", error);
                        });
}

}  // namespace plannora
