/*
 * Passes tasks from the accepting thread to a fixed set of workers through one deque under mutex_.
 * Tasks enter and leave at the front, so the back has waited longest. A task that cannot be served
 * still runs, with tlsRefusing set on its thread.
 */
#include "backend/http/connection_queue.h"

namespace plannora {

namespace {
thread_local bool tlsRefusing = false;
}  // namespace

ConnectionQueue::ConnectionQueue(std::size_t workers, std::size_t maxPending, std::chrono::milliseconds maxWait,
                                 std::function<void()> onSaturated)
    : maxPending_(maxPending), maxWait_(maxWait), onSaturated_(std::move(onSaturated)) {
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

ConnectionQueue::~ConnectionQueue() { shutdown(); }

bool ConnectionQueue::refusing() { return tlsRefusing; }

void ConnectionQueue::refuse(std::function<void()>& fn) {
  tlsRefusing = true;
  fn();
  tlsRefusing = false;
}

void ConnectionQueue::enqueue(std::function<void()> fn) {
  std::function<void()> dropped;
  bool saturated;
  {
    std::lock_guard lock(mutex_);
    if (shutdown_) {
      dropped = std::move(fn);
    } else {
      if (pending_.size() >= maxPending_) {
        // At the limit the back makes room: with maxPending_ 64 and 64 queued, the newcomer
        // replaces the oldest and the size stays 64.
        dropped = std::move(pending_.back().fn);
        pending_.pop_back();
      }
      pending_.push_front({std::move(fn), std::chrono::steady_clock::now()});
    }
    // A woken worker counts as idle until it gets the lock, while its task still counts as
    // pending: 2 idle with 2 pending is not saturated, 2 with 3 is.
    saturated = idleWorkers_ < pending_.size();
  }
  ready_.notify_one();
  // Refusing only writes a few bytes without waiting and closes, so the accepting thread can.
  if (dropped) refuse(dropped);
  if (saturated && onSaturated_) onSaturated_();
}

void ConnectionQueue::work() {
  for (;;) {
    Pending task;
    bool stopping;
    {
      std::unique_lock lock(mutex_);
      ++idleWorkers_;
      ready_.wait(lock, [this] { return shutdown_ || !pending_.empty(); });
      --idleWorkers_;
      if (pending_.empty()) return;  // shut down and nothing left
      task = std::move(pending_.front());
      pending_.pop_front();
      stopping = shutdown_;
    }
    if (stopping || std::chrono::steady_clock::now() - task.since > maxWait_) refuse(task.fn);
    else task.fn();
  }
}

void ConnectionQueue::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (shutdown_ && workers_.empty()) return;
    shutdown_ = true;
  }
  ready_.notify_all();
  // Joined without mutex_, which the workers need to empty pending_.
  for (auto& t : workers_) t.join();
  workers_.clear();
}

}  // namespace plannora
