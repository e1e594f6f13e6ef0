// ScreenFeed: the latest screen HTML the App published, numbered, for the page's event streams
// to wait on. The App's loop publishes; HTTP threads wait for something newer than what their
// page has.
//
// Lifetime: owned by the host's main; close() wakes every waiter for shutdown.
// Threading: every member is safe from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace plannora::host {

class ScreenFeed {
 public:
  struct Frame {
    std::uint64_t version = 0;  // 0: nothing published yet
    std::shared_ptr<const std::string> html;
  };

  void publish(std::string html);
  Frame latest() const;
  // A frame newer than `seen`; nullopt when the feed closed or `timeout` passed first.
  std::optional<Frame> waitNewer(std::uint64_t seen, std::chrono::milliseconds timeout);
  void close();
  bool isClosed() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Frame latest_;
  bool closed_ = false;
};

}  // namespace plannora::host
