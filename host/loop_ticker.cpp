/*
 * A thread waits out each period on a condition variable and posts a tick that looks up the
 * function weakly; the destructor wakes and joins that thread before dropping the function.
 */
#include "host/loop_ticker.h"

#include <boost/asio/post.hpp>

namespace plannora::host {

LoopTicker::LoopTicker(boost::asio::io_context& io, std::chrono::milliseconds period, std::function<void()> fn)
    : LoopTicker([&io](std::function<void()> tick) { boost::asio::post(io, std::move(tick)); }, period,
                 std::move(fn)) {}

LoopTicker::LoopTicker(Post post, std::chrono::milliseconds period, std::function<void()> fn)
    : fn_(std::make_shared<const std::function<void()>>(std::move(fn))),
      thread_([this, post = std::move(post), period, weakFn = std::weak_ptr(fn_)] {
        std::unique_lock lock(mutex_);
        // The wait returns true only once stopping_ is set, so a spurious wake-up posts nothing
        // and the destructor need not wait out the period.
        while (!wake_.wait_for(lock, period, [this] { return stopping_; }))
          post([weakFn] {
            if (auto fn = weakFn.lock()) (*fn)();
          });
      }) {}

LoopTicker::~LoopTicker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // A tick still queued on the loop finds nothing to run.
  fn_.reset();
}

}  // namespace plannora::host
