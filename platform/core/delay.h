#pragma once
// delay() and withTimeout(): waiting on the Clock inside a Task.
//
// What: `co_await delay(d)` resumes after d on the given clock. It honours asio per-operation
// cancellation: when the awaiting operation is cancelled (for example the losing side of
// `co_await (work() || delay(d))` with boost/asio/experimental/awaitable_operators.hpp), its
// clock timer is cancelled and the delay ends with boost::system::system_error
// (operation_aborted). The CancelToken overload ends with CancelledError instead.
// withTimeout(task, d) runs task against a delay: the task's result or error when it ends first,
// TimeoutError when d passes first (the task is then cancelled). T must be default-constructible
// (asio's parallel group needs it).
// Lifetime: the clock must outlive the wait. Threading: loop thread only.
//
// Example:
//   auto user = co_await withTimeout(api.fetchUser(), std::chrono::seconds(30));
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/deferred.hpp>
#include <boost/asio/experimental/parallel_group.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/core/cancel_token.h"
#include "platform/core/clock.h"
#include "platform/core/duration.h"
#include "platform/core/task.h"

namespace plannora {

struct TimeoutError : std::runtime_error {
  TimeoutError() : std::runtime_error("timed out") {}
  explicit TimeoutError(const std::string& what) : std::runtime_error(what) {}
};

Task<void> delay(Duration d, Clock& c = clock());
// As above, and ends early with CancelledError when `token` is (or gets) cancelled.
Task<void> delay(Duration d, const CancelToken& token, Clock& c = clock());

template <class T>
Task<T> withTimeout(Task<T> task, Duration d, Clock& c = clock()) {  // NOLINT(cppcoreguidelines-avoid-reference-coroutine-parameters): clock.h
  namespace asio = boost::asio;
  auto ex = co_await asio::this_coro::executor;
  auto group = asio::experimental::make_parallel_group(
      asio::co_spawn(ex, std::move(task), asio::deferred),
      asio::co_spawn(ex, delay(d, c), asio::deferred));
  if constexpr (std::is_void_v<T>) {
    auto [order, taskError, delayError] =
        co_await group.async_wait(asio::experimental::wait_for_one(), asio::use_awaitable);
    if (order[0] == 0) {
      if (taskError) std::rethrow_exception(taskError);
      co_return;
    }
    if (delayError) std::rethrow_exception(delayError);
    throw TimeoutError();
  } else {
    auto [order, taskError, value, delayError] =
        co_await group.async_wait(asio::experimental::wait_for_one(), asio::use_awaitable);
    if (order[0] == 0) {
      if (taskError) std::rethrow_exception(taskError);
      co_return std::move(value);
    }
    if (delayError) std::rethrow_exception(delayError);
    throw TimeoutError();
  }
}

}  // namespace plannora
