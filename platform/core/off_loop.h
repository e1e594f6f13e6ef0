#pragma once
// offLoop(pool, work): runs blocking work (an image conversion, a file scan) on a worker pool
// and resumes the awaiting task on its own loop with what the work returned or threw.
//
// Why not co_spawn(pool, ..., use_awaitable): that leaves the worker thread holding a copy of
// the loop's executor, which it releases after the result is already back on the loop. A loop
// that ends right after the task (a test's io_context on its stack, start-up's loop at exit) is
// then touched from the worker after it is gone. Here the worker reaches the loop only through
// an executor that does not count work, and every reference that counts lives in the result it
// posts, which the loop itself runs and releases.
//
// Threading: `work` runs on the pool's thread; it must not touch loop-owned objects, so take by
// value what it needs. Cancellation: none; the awaiting task resumes when the work ends.
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/execution/outstanding_work.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/core/task.h"

namespace plannora {

template <class Work>
auto offLoop(boost::asio::thread_pool& pool, Work work) -> Task<decltype(work())> {  // NOLINT(cppcoreguidelines-avoid-reference-coroutine-parameters): the pool outlives the work
  using T = decltype(work());
  using Outcome = std::optional<T>;
  auto initiate = [&pool](auto handler, Work work) {
    using Handler = decltype(handler);
    const auto loop = boost::asio::get_associated_executor(handler);
    struct Pending {
      Handler handler;
      decltype(boost::asio::prefer(loop, boost::asio::execution::outstanding_work.tracked)) keepRunning;
    };
    auto pending = std::make_shared<Pending>(
        Pending{std::move(handler), boost::asio::prefer(loop, boost::asio::execution::outstanding_work.tracked)});
    auto back = boost::asio::prefer(loop, boost::asio::execution::outstanding_work.untracked);
    boost::asio::post(pool, [pending = std::move(pending), back = std::move(back), work = std::move(work)]() mutable {
      std::exception_ptr error;
      Outcome value;
      try {
        value.emplace(work());
      } catch (...) {
        error = std::current_exception();
      }
      boost::asio::post(back, [pending = std::move(pending), error, value = std::move(value)]() mutable {
        Handler done = std::move(pending->handler);
        pending->keepRunning = {};
        std::move(done)(error, std::move(value));
      });
    });
  };
  Outcome outcome = co_await boost::asio::async_initiate<const boost::asio::use_awaitable_t<>,
                                                          void(std::exception_ptr, Outcome)>(
      std::move(initiate), boost::asio::use_awaitable, std::move(work));
  co_return std::move(*outcome);
}

}  // namespace plannora
