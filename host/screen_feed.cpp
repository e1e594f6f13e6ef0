#include "host/screen_feed.h"

namespace plannora::host {

void ScreenFeed::publish(std::string html) {
  auto shared = std::make_shared<const std::string>(std::move(html));
  {
    std::lock_guard lock(mutex_);
    latest_ = Frame{latest_.version + 1, std::move(shared)};
  }
  changed_.notify_all();
}

ScreenFeed::Frame ScreenFeed::latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

std::optional<ScreenFeed::Frame> ScreenFeed::waitNewer(std::uint64_t seen, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [&] { return closed_ || latest_.version > seen; });
  if (closed_ || latest_.version <= seen) return std::nullopt;
  return latest_;
}

void ScreenFeed::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

bool ScreenFeed::isClosed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace plannora::host
