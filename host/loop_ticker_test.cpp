// A tick runs the ticker's function on the loop, and a tick still queued when the ticker goes
// does nothing when the loop runs it afterwards (the host runs its loop once more after its
// objects went; the tick's function names them).
#include "host/loop_ticker.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace plannora::host {
namespace loop_ticker_test {
namespace {

// The loop's queue, filled by the ticker's thread and run by the test.
struct QueuedTicks {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::function<void()>> ticks;

  LoopTicker::Post post() {
    return [this](std::function<void()> tick) {
      std::lock_guard lock(mutex);
      ticks.push_back(std::move(tick));
      posted.notify_all();
    };
  }
  // The next queued tick, once the ticker's thread has queued one.
  std::function<void()> next() {
    std::unique_lock lock(mutex);
    posted.wait(lock, [this] { return !ticks.empty(); });
    std::function<void()> tick = std::move(ticks.front());
    ticks.pop_front();
    return tick;
  }
};

TEST(LoopTicker, ATickQueuedWhenTheTickerGoesDoesNotRun) {
  QueuedTicks loop;
  int ran = 0;
  // The shortest period there is: the ticks come as soon as the thread can make them.
  std::optional<LoopTicker> ticker(std::in_place, loop.post(), std::chrono::milliseconds(1), [&ran] { ++ran; });
  loop.next()();
  EXPECT_EQ(ran, 1) << "a tick runs the function";
  std::function<void()> late = loop.next();
  ticker.reset();
  late();
  EXPECT_EQ(ran, 1) << "a tick queued before the ticker went does nothing after";
}

}  // namespace
}  // namespace loop_ticker_test
}  // namespace plannora::host
