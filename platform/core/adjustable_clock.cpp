#include "platform/core/adjustable_clock.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include <boost/asio/post.hpp>

namespace plannora {

AdjustableClock::AdjustableClock(Executor ex) : ex_(std::move(ex)), state_(std::make_shared<State>()) {}

AdjustableClock::~AdjustableClock() {
  for (auto& [id, entry] : state_->timers)
    if (entry.timer) entry.timer->cancel();
}

std::int64_t AdjustableClock::nowMicros() const {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count() + offsetMicros_;
}

TimerId AdjustableClock::schedule(Duration d, std::function<void()> fn) {
  const TimerId id = state_->nextId++;
  Entry& entry = state_->timers[id];
  entry.deadline = nowMicros() + std::max<std::int64_t>(d.count(), 0);
  entry.fn = std::move(fn);
  arm(id, entry);
  return id;
}

void AdjustableClock::arm(TimerId id, Entry& entry) {
  // A fresh timer per arming: a handler of the one it replaces may already be queued with
  // success, and it finds its timer gone (the pointer no longer matches) instead of running.
  if (entry.timer) entry.timer->cancel();
  entry.timer = std::make_unique<boost::asio::steady_timer>(ex_);
  entry.timer->expires_after(std::chrono::microseconds(std::max<std::int64_t>(entry.deadline - nowMicros(), 0)));
  // The handler holds the state weakly: a clock destroyed first leaves nothing to run.
  entry.timer->async_wait([weak = std::weak_ptr<State>(state_), id,
                           armed = entry.timer.get()](const boost::system::error_code& ec) {
    if (ec) return;
    auto state = weak.lock();
    if (!state) return;
    auto it = state->timers.find(id);
    if (it == state->timers.end() || it->second.timer.get() != armed) return;
    auto fn = std::move(it->second.fn);
    state->timers.erase(it);
    fn();
  });
}

bool AdjustableClock::cancel(TimerId id) {
  auto it = state_->timers.find(id);
  if (it == state_->timers.end()) return false;
  if (it->second.timer) it->second.timer->cancel();
  state_->timers.erase(it);
  return true;
}

void AdjustableClock::advance(Duration d) {
  if (d <= Duration::zero()) return;
  offsetMicros_ += d.count();
  const std::int64_t now = nowMicros();
  std::vector<std::pair<std::int64_t, TimerId>> due;
  for (auto& [id, entry] : state_->timers) {
    if (!entry.timer) continue;  // already due, waiting for the loop's turn
    if (entry.deadline <= now) {
      entry.timer->cancel();
      entry.timer.reset();
      due.emplace_back(entry.deadline, id);
    } else {
      arm(id, entry);
    }
  }
  std::sort(due.begin(), due.end());
  if (due.empty()) return;
  // One turn of the loop runs them all, earliest deadline first; one cancelled by an earlier
  // one is skipped.
  boost::asio::post(ex_, [weak = std::weak_ptr<State>(state_), due = std::move(due)] {
    for (const auto& [deadline, id] : due) {
      auto state = weak.lock();
      if (!state) return;
      auto it = state->timers.find(id);
      if (it == state->timers.end() || it->second.timer) continue;
      auto fn = std::move(it->second.fn);
      state->timers.erase(it);
      fn();
    }
  });
}

}  // namespace plannora
