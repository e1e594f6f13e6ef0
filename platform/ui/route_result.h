// RouteResult: the value a route (page, dialog, sheet, menu) hands back when it closes. The
// navigator completes it once: with the popped value, or with an empty std::any when the route
// was closed without one (a barrier tap, a `go` that replaced the stack). Whoever opened the
// route awaits it:
//
//   std::optional<bool> sure = co_await showDialog<bool>(context, {...});
//
// Opening happens at the call; the returned task only waits, so dropping it is fine.
//
// Lifetime: shared by the route and every waiter; outlives both as needed.
// Threading: UI loop only. A waiter resumes through its own executor (posted), never inside
// the pop that completed it.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/core/task.h"

namespace plannora::ui {

class RouteResult {
 public:
  bool isCompleted() const { return completed_; }
  // The value it completed with (empty: closed without a value, or still open).
  const std::any& value() const { return value_; }
  // Completes once; later calls are ignored (a route is closed only once).
  void complete(std::any value);
  // Called once on completion (at once when already completed).
  void onComplete(std::function<void(const std::any&)> fn);

 private:
  bool completed_ = false;
  std::any value_;
  std::vector<std::function<void(const std::any&)>> listeners_;
};

// The value as a T: nullopt when closed without one, or with a value of another type.
template <class T>
std::optional<T> resultAs(const std::any& value) {
  if constexpr (std::is_same_v<T, std::any>) {
    if (!value.has_value()) return std::nullopt;
    return value;
  } else {
    if (const T* v = std::any_cast<T>(&value)) return *v;
    return std::nullopt;
  }
}

namespace detail {
// Parks the awaiting coroutine until the result completes; it resumes through a post.
// Holds a plain pointer: the waiting coroutine keeps the result alive, and g++ 12 releases a
// shared_ptr inside an initiation passed to asio's coroutine machinery once too often.
struct ResultWaitInitiation {
  RouteResult* result;
  template <class Handler>
  void operator()(Handler handler) const {
    auto shared = std::make_shared<Handler>(std::move(handler));
    result->onComplete([shared](const std::any& v) {
      auto ex = boost::asio::get_associated_executor(*shared);
      boost::asio::post(ex, [shared, v]() mutable { std::move(*shared)(v); });
    });
  }
};
Task<std::any> waitForResult(std::shared_ptr<RouteResult> result);
template <class T>
Task<std::optional<T>> awaitResultAs(std::shared_ptr<RouteResult> result) {
  std::any value = co_await waitForResult(result);
  co_return resultAs<T>(value);
}
}  // namespace detail

// Waits for `result` and reads it as a T.
template <class T>
Task<std::optional<T>> awaitResult(std::shared_ptr<RouteResult> result) {
  return detail::awaitResultAs<T>(result);
}

}  // namespace plannora::ui
