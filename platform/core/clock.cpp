/*
 * Provides the process-wide clock and its two real implementations. SystemClock keeps one
 * steady_timer per pending id, and whichever of expiry or cancel() erases the entry first decides
 * whether the callback runs. ManualClock keeps callbacks in a queue sorted by deadline and fires
 * them from advance(), alternating with polls of the loop so that work caused by one timer
 * finishes before the next fires.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include <boost/asio/steady_timer.hpp>

namespace plannora {
namespace {

std::int64_t systemNowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The clock before start-up installs one: it tells the time but has no loop for timers.
class UnattachedClock : public Clock {
 public:
  std::int64_t nowMicros() const override { return systemNowMicros(); }
  TimerId schedule(Duration, std::function<void()>) override {
    throw std::logic_error(
        "clock(): no clock installed; call setClock(std::make_shared<SystemClock>(executor)) at "
        "start-up, or install a ManualClock in the test");
  }
  bool cancel(TimerId) override { return false; }
  Executor executor() const override {
    throw std::logic_error(
        "clock(): no clock installed, so there is no loop to run tasks on; call setClock() at "
        "start-up, or install a ManualClock in the test");
  }
};

std::shared_ptr<Clock>& installedClock() {
  // Created on first use, so clock() works even before setClock() has been called.
  static std::shared_ptr<Clock> installed = std::make_shared<UnattachedClock>();
  return installed;
}

}  // namespace

Clock& clock() { return *installedClock(); }

void setClock(std::shared_ptr<Clock> c) {
  installedClock() = c ? std::move(c) : std::make_shared<UnattachedClock>();
}

// ---- SystemClock ----

struct SystemClock::State {
  TimerId nextId = 1;
  std::unordered_map<TimerId, std::unique_ptr<boost::asio::steady_timer>> timers;
};

SystemClock::SystemClock(Executor ex) : ex_(std::move(ex)), state_(std::make_shared<State>()) {}

SystemClock::~SystemClock() {
  for (auto& [id, timer] : state_->timers) timer->cancel();
}

std::int64_t SystemClock::nowMicros() const { return systemNowMicros(); }

TimerId SystemClock::schedule(Duration d, std::function<void()> fn) {
  TimerId id = state_->nextId++;
  auto timer = std::make_unique<boost::asio::steady_timer>(ex_);
  timer->expires_after(std::max(d, Duration::zero()));
  // The handler holds the state weakly: a clock destroyed first leaves nothing to run.
  timer->async_wait([weak = std::weak_ptr<State>(state_), id,
                     fn = std::move(fn)](const boost::system::error_code& ec) mutable {
    // Cancelling a steady_timer still completes its wait, but with an error code.
    if (ec) return;
    auto state = weak.lock();
    if (!state) return;
    auto it = state->timers.find(id);
    if (it == state->timers.end()) return;  // cancelled after it expired
    // Erased before fn runs, so cancel(id) from inside fn answers false.
    state->timers.erase(it);
    fn();
  });
  // Adding the entry after async_wait() is in time, because asio never runs the handler from
  // within that call.
  state_->timers.emplace(id, std::move(timer));
  return id;
}

bool SystemClock::cancel(TimerId id) {
  auto it = state_->timers.find(id);
  if (it == state_->timers.end()) return false;
  it->second->cancel();
  state_->timers.erase(it);
  return true;
}

// ---- ManualClock ----

ManualClock::ManualClock(boost::asio::io_context& io, std::int64_t startMicros)
    : io_(io), now_(startMicros) {}

std::int64_t ManualClock::nowMicros() const { return now_; }

TimerId ManualClock::schedule(Duration d, std::function<void()> fn) {
  TimerId id = nextId_++;
  // With now at 1000, a delay of 10 ms gives the deadline 11000, and a negative delay gives 1000.
  std::int64_t deadline = now_ + std::max<std::int64_t>(d.count(), 0);
  queue_.emplace(std::make_pair(deadline, id), std::move(fn));
  deadlines_.emplace(id, deadline);
  return id;
}

bool ManualClock::cancel(TimerId id) {
  auto it = deadlines_.find(id);
  if (it == deadlines_.end()) return false;
  // queue_ is keyed by deadline and id together, so deadlines_ supplies the half the caller does
  // not have. Both maps must change together.
  queue_.erase({it->second, id});
  deadlines_.erase(it);
  return true;
}

std::size_t ManualClock::pendingTimers() const { return queue_.size(); }

void ManualClock::pollLoop() {
  // An io_context that ran out of work is stopped, and poll() would then return without running
  // anything posted since.
  if (io_.stopped()) io_.restart();
  io_.poll();
}

bool ManualClock::fireNextDue(std::int64_t limit) {
  if (queue_.empty() || queue_.begin()->first.first > limit) return false;
  // Taken out before it is called, so the callback may schedule or cancel timers while the node
  // keeps it alive.
  auto node = queue_.extract(queue_.begin());
  deadlines_.erase(node.key().second);
  // Set before the call, so a timer scheduled by the callback counts from this deadline and not
  // from the target.
  now_ = node.key().first;
  node.mapped()();
  return true;
}

void ManualClock::advance(Duration d) {
  if (advancing_) {
    throw std::logic_error("ManualClock::advance() called from a timer or task it is running");
  }
  if (d < Duration::zero()) throw std::invalid_argument("ManualClock::advance(): negative duration");
  advancing_ = true;
  // Clears the flag even when a callback throws, so that a later advance() is not refused.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{advancing_};
  const std::int64_t target = now_ + d.count();
  // Work already posted may schedule timers, and these must count from the starting time.
  pollLoop();
  while (fireNextDue(target)) pollLoop();
  now_ = target;
  pollLoop();
}

// With a target equal to now, only timers whose deadline has been reached can fire.
void ManualClock::runUntilIdle() { advance(Duration::zero()); }

}  // namespace plannora
