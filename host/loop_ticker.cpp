#include "host/loop_ticker.h"

#include <boost/asio/post.hpp>

namespace plannora::host {

LoopTicker::LoopTicker(boost::asio::io_context& io, std::chrono::milliseconds period, std::function<void()> fn)
    : thread_([this, &io, period, fn = std::move(fn)] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, period, [this] { return stopping_; })) boost::asio::post(io, fn);
      }) {}

LoopTicker::~LoopTicker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

}  // namespace plannora::host
