#pragma once
// OneShot<T>: a result that many tasks await and one task sets, once. Used to share one token
// refresh between every request that met 401 while it runs.
//
// Lifetime: hold it in a shared_ptr while tasks wait on it. Threading: the loop.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/core/task.h"

namespace plannora {

template <class T>
class OneShot : public std::enable_shared_from_this<OneShot<T>> {
 public:
  bool isSet() const { return value_.has_value(); }

  void set(T value) {
    if (value_) return;
    value_ = std::move(value);
    auto waiters = std::move(waiters_);
    for (auto& resume : waiters) resume();
  }

  Task<T> wait() {
    // `self` keeps this alive while suspended. The initiation captures a plain pointer and is a
    // named local: g++ 12 destroys some temporaries of a co_await expression twice.
    const auto self = this->shared_from_this();
    if (!value_) {
      OneShot* owner = this;
      auto initiation = [owner](auto handler) {
        auto executor = boost::asio::get_associated_executor(handler);
        auto shared = std::make_shared<decltype(handler)>(std::move(handler));
        owner->waiters_.push_back([shared, executor] { boost::asio::post(executor, std::move(*shared)); });
      };
      co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable), void()>(initiation,
                                                                                        boost::asio::use_awaitable);
    }
    T value = *value_;
    co_return value;
  }

 private:
  std::optional<T> value_;
  std::vector<std::function<void()>> waiters_;
};

}  // namespace plannora
