#include "host/screen_feed.h"

namespace plannora::host {

void ScreenFeed::publish(std::string html) {
  auto shared = std::make_shared<const std::string>(std::move(html));
  std::lock_guard lock(mutex_);
  latest_ = Frame{latest_.version + 1, std::move(shared), latest_.panel};
  if (listener_) listener_();
}

void ScreenFeed::publishPanel(std::string json) {
  auto shared = std::make_shared<const std::string>(std::move(json));
  std::lock_guard lock(mutex_);
  latest_ = Frame{latest_.version + 1, latest_.html, std::move(shared)};
  if (listener_) listener_();
}

ScreenFeed::Frame ScreenFeed::latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

void ScreenFeed::setListener(std::function<void()> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

}  // namespace plannora::host
