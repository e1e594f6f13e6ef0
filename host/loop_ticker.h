// LoopTicker: runs `fn` on the host's loop every `period` of wall time, timed by a thread of its
// own. The host's own periodic work (collecting pushes, starting due background tasks) cannot
// sit on the loop's clock: the App installs a clock of its own when it starts and drops it when
// it ends, and a timer must not outlive its clock.
//
// Lifetime: the destructor stops the thread; a tick already posted to a loop that no longer
// runs is dropped with the loop.
// Threading: fn runs on the loop's thread.
//
//   LoopTicker ticker(io, std::chrono::seconds(2), [&] { connection.tick(); });
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <boost/asio/io_context.hpp>

namespace plannora::host {

class LoopTicker {
 public:
  LoopTicker(boost::asio::io_context& io, std::chrono::milliseconds period, std::function<void()> fn);
  ~LoopTicker();
  LoopTicker(const LoopTicker&) = delete;
  LoopTicker& operator=(const LoopTicker&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace plannora::host
