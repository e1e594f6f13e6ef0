#pragma once
// AttemptLimiter: counts events per key (an address, a client, a purpose) in a sliding
// window and says how long until one more would be allowed. The backend keeps its limits on
// code requests and wrong codes here: in memory, by the server clock (so a test moves time
// instead of waiting), each key forgotten once its window has passed.
//
// Lifetime: owned by BackendServer for the whole run.
// Threading: all methods are safe from any thread (one mutex).
// Example:
//   AttemptLimiter codes(clock);
//   if (auto wait = codes.wait("send:a@b.c", {5, 3600s})) throw tooMany(*wait);
//   codes.record("send:a@b.c");
#include "backend/store/server_clock.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace plannora {

struct Limit {
  std::size_t count;              // events allowed within the window
  std::chrono::seconds window;
};

class AttemptLimiter {
 public:
  explicit AttemptLimiter(const ServerClock& clock) : clock_(clock) {}

  // Seconds (at least 1) until one more event under `key` keeps within `limit`; nullopt when
  // it does now.
  std::optional<std::int64_t> wait(const std::string& key, Limit limit);
  void record(const std::string& key);
  void forget(const std::string& key);

 private:
  // Drops what is older than the longest window any limit uses (one day).
  void prune(std::deque<std::int64_t>& events, std::int64_t now) const;

  const ServerClock& clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<std::int64_t>> events_;  // µs, oldest first
  std::int64_t lastSweep_ = 0;
};

}  // namespace plannora
