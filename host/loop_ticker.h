// LoopTicker: runs `fn` on the host's loop every `period` of wall time, timed by a thread of its
// own. The host's own periodic work (collecting pushes, starting due background tasks) cannot
// sit on the loop's clock: the App installs a clock of its own when it starts and drops it when
// it ends, and a timer must not outlive its clock.
//
// Lifetime: the destructor stops the thread, and a tick it posted that has not run yet does
// nothing when the loop runs it later (the host runs its loop once more after its objects went,
// to free the work left on it; `fn` may name those objects).
// Threading: fn runs on the loop's thread; the ticker is made and destroyed on that thread.
//
//   LoopTicker ticker(io, std::chrono::seconds(2), [&] { connection.tick(); });
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <boost/asio/io_context.hpp>

namespace plannora::host {

class LoopTicker {
 public:
  // How a tick reaches the loop (called on the ticker's thread).
  using Post = std::function<void(std::function<void()> tick)>;

  LoopTicker(boost::asio::io_context& io, std::chrono::milliseconds period, std::function<void()> fn);
  LoopTicker(Post post, std::chrono::milliseconds period, std::function<void()> fn);
  ~LoopTicker();
  LoopTicker(const LoopTicker&) = delete;
  LoopTicker& operator=(const LoopTicker&) = delete;

 private:
  // Held by the ticker alone; each posted tick looks it up through a weak handle when it runs.
  std::shared_ptr<const std::function<void()>> fn_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace plannora::host
