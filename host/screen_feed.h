// ScreenFeed: the latest screen HTML the App published and the latest state of the panel beside
// the phone (open prompts, connectivity; JSON), numbered together, for the page's event streams.
// The App's loop publishes; a listener (the web server) hears of each new frame and reads it
// with latest() on its own thread. Publishing one part keeps the other.
//
// Lifetime: owned by the host's main, outlives the web server. Threading: every member is safe
// from any thread; the listener runs on the publishing thread, under the feed's lock, so it
// must be quick (post the work elsewhere) and must not call back into the feed.
//
//   feed.setListener([&io, &streams] { boost::asio::post(io, [&streams] { streams.publishLatest(); }); });
//   feed.publish("<div class=\"pl-screen\">...</div>");   // version 1, listener called
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace plannora::host {

class ScreenFeed {
 public:
  struct Frame {
    std::uint64_t version = 0;  // 0: nothing published yet
    std::shared_ptr<const std::string> html;
    std::shared_ptr<const std::string> panel;  // a JSON object, or null before the first
  };

  void publish(std::string html);
  void publishPanel(std::string json);
  Frame latest() const;
  // Replaces the listener; once setListener(nullptr) returns, the old one is no longer running
  // and will not be called again.
  void setListener(std::function<void()> listener);

 private:
  mutable std::mutex mutex_;
  Frame latest_;
  std::function<void()> listener_;
};

}  // namespace plannora::host
