/*
 * Keeps a deque of event times per key: record appends to it, and wait counts back from the newest
 * end and turns the oldest event that still counts into seconds. wait records nothing, so a caller
 * that goes ahead must call record itself. One mutex guards the map and the time of the last
 * sweep.
 */
#include "backend/accounts/attempt_limiter.h"
#include "backend/store/server_clock.h"

#include <algorithm>
#include <iterator>

namespace plannora {

namespace {
constexpr std::int64_t kLongestWindow = 24 * 3600 * kMicrosPerSecond;
constexpr std::size_t kMostEventsKept = 64;  // per key: more than any limit counts
}  // namespace

// Stops at the first event worth keeping, which works because record appends times in clock order.
void AttemptLimiter::prune(std::deque<std::int64_t>& events, std::int64_t now) const {
  while (!events.empty() && (events.front() <= now - kLongestWindow || events.size() > kMostEventsKept))
    events.pop_front();
}

std::optional<std::int64_t> AttemptLimiter::wait(const std::string& key, Limit limit) {
  const std::int64_t now = clock_.nowMicros();
  std::lock_guard lock(mutex_);
  auto it = events_.find(key);
  if (it == events_.end()) return std::nullopt;
  const std::int64_t window = limit.window.count() * kMicrosPerSecond;
  std::size_t inWindow = 0;
  for (auto at = it->second.rbegin(); at != it->second.rend() && *at > now - window; ++at) ++inWindow;
  if (inWindow < limit.count) return std::nullopt;
  // The oldest event that still counts must leave the window first.
  const std::int64_t leaves = *(it->second.end() - static_cast<std::ptrdiff_t>(limit.count)) + window;
  // Rounds up to whole seconds, so 1.2 s left gives 2 and a caller who waits that long is not
  // refused for the remaining fraction.
  return std::max<std::int64_t>(1, (leaves - now + kMicrosPerSecond - 1) / kMicrosPerSecond);
}

void AttemptLimiter::record(const std::string& key) {
  const std::int64_t now = clock_.nowMicros();
  std::lock_guard lock(mutex_);
  auto& events = events_[key];
  events.push_back(now);
  prune(events, now);
  // Now and then, forget keys whose events have all left the longest window.
  if (now - lastSweep_ > 60 * kMicrosPerSecond || now < lastSweep_) {
    // A clock that has moved back also starts a sweep; otherwise none would run until it passed
    // the old time again.
    lastSweep_ = now;
    for (auto it = events_.begin(); it != events_.end();) {
      prune(it->second, now);
      it = it->second.empty() ? events_.erase(it) : std::next(it);
    }
  }
}

void AttemptLimiter::forget(const std::string& key) {
  std::lock_guard lock(mutex_);
  events_.erase(key);
}

}  // namespace plannora
