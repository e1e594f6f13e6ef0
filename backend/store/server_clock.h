#pragma once
// ServerClock: the server's idea of "now" (µs since the Unix epoch, UTC). Real time unless
// a test hook pinned it; pinned time stays still until it is set again.
// Threading: safe from any thread (atomics).
#include <atomic>
#include <cstdint>
#include <optional>

namespace plannora {

// A second in the clock's unit.
inline constexpr std::int64_t kMicrosPerSecond = 1'000'000;

class ServerClock {
 public:
  std::int64_t nowMicros() const;
  void pin(std::optional<std::int64_t> micros);

 private:
  std::atomic<bool> pinned_{false};
  std::atomic<std::int64_t> pinnedMicros_{0};
};

}  // namespace plannora
