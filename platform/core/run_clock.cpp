#include "platform/core/run_clock.h"

#include <chrono>
#include <limits>
#include <utility>

namespace plannora {

RunClock::RunClock(std::shared_ptr<Clock> inner) : inner_(std::move(inner)), executor_(inner_->executor()) {}

std::int64_t RunClock::nowMicros() const {
  if (inner_) return inner_->nowMicros();
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

TimerId RunClock::schedule(Duration d, std::function<void()> fn) {
  if (inner_) return inner_->schedule(d, std::move(fn));
  // Counted down from the top, so an id handed out after the end never names a timer of the
  // inner clock that someone still holds.
  return std::numeric_limits<TimerId>::max() - nextEndedId_++;
}

bool RunClock::cancel(TimerId id) { return inner_ && inner_->cancel(id); }

void RunClock::end() { inner_.reset(); }

RunLoop::RunLoop(const MakeClock& makeClock) : io_(std::make_unique<boost::asio::io_context>()) {
  std::shared_ptr<Clock> inner = makeClock ? makeClock(io_->get_executor()) : nullptr;
  if (!inner) inner = std::make_shared<SystemClock>(io_->get_executor());
  clock_ = std::make_shared<RunClock>(std::move(inner));
  setClock(clock_);
}

RunLoop::~RunLoop() {
  clock_->end();
  io_.reset();
  setClock(nullptr);
}

}  // namespace plannora
