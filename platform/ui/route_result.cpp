/*
 * Stores a value once and passes it to the registered listeners; waitForResult() turns that
 * callback into something a coroutine can await.
 */
#include "platform/ui/route_result.h"

namespace plannora::ui {

void RouteResult::complete(std::any value) {
  if (completed_) return;
  completed_ = true;
  value_ = std::move(value);
  // The list is moved out and completed_ set beforehand, so a listener that registers another one
  // gets it called at once, without changing the list being walked.
  auto listeners = std::move(listeners_);
  listeners_.clear();
  for (auto& fn : listeners) fn(value_);
}

void RouteResult::onComplete(std::function<void(const std::any&)> fn) {
  if (completed_) {
    fn(value_);
    return;
  }
  listeners_.push_back(std::move(fn));
}

Task<std::any> detail::waitForResult(std::shared_ptr<RouteResult> result) {
  if (result->isCompleted()) co_return result->value();
  std::any value = co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable), void(std::any)>(
      ResultWaitInitiation{result.get()}, boost::asio::use_awaitable);
  co_return value;
}

}  // namespace plannora::ui
