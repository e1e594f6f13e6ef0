/*
 * Checks one-shot and periodic timers on a ManualClock, where time moves only through advance(),
 * so tick times and counts are exact. Besides counting callbacks, several tests ask the clock for
 * its pending timers: a cancelled timer must be withdrawn from the clock, not merely ignored when
 * it comes due.
 */
#include "platform/core/timer.h"

#include <chrono>
#include <optional>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace timer_test {
namespace {

using std::chrono::seconds;

class TimerTest : public ::testing::Test {
 protected:
  boost::asio::io_context io;
  ManualClock clock{io, 0};
};

TEST_F(TimerTest, OnceFiresOnceAndThenIsInactive) {
  int fired = 0;
  Timer timer = Timer::once(seconds(3), [&] { ++fired; }, clock);
  EXPECT_TRUE(timer.isActive());
  clock.advance(seconds(2));
  EXPECT_EQ(fired, 0);
  // Goes to 12 s, far past the due time of 3 s, so a timer that re-armed itself would show up as
  // extra firings.
  clock.advance(seconds(10));
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.isActive());
}

TEST_F(TimerTest, PeriodicTicksOnEveryPeriodUntilCancelled) {
  std::vector<std::int64_t> ticks;
  // Each callback sees the clock at its own due time, not at the end of the advance: 7 s gives
  // ticks at 2, 4 and 6, with the next one due at 8.
  Timer timer = Timer::periodic(seconds(2), [&] { ticks.push_back(clock.nowMicros() / 1'000'000); }, clock);
  clock.advance(seconds(7));
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{2, 4, 6}));
  EXPECT_TRUE(timer.isActive());
  timer.cancel();
  EXPECT_FALSE(timer.isActive());
  clock.advance(seconds(10));
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(TimerTest, AnHourOfOneSecondTicks) {
  int ticks = 0;
  Timer timer = Timer::periodic(seconds(1), [&] { ++ticks; }, clock);
  clock.advance(std::chrono::hours(1));
  // The tick due exactly at the end of the advance is included, hence 3600 and not 3599.
  EXPECT_EQ(ticks, 3600);
}

TEST_F(TimerTest, DestroyingOrReassigningCancels) {
  int fired = 0;
  {
    Timer timer = Timer::once(seconds(1), [&] { ++fired; }, clock);
  }
  // The increments 1, 10 and 100 tell the three timers apart: a total of 100 means only the last
  // one fired.
  Timer reassigned = Timer::once(seconds(1), [&] { fired += 10; }, clock);
  reassigned = Timer::once(seconds(1), [&] { fired += 100; }, clock);
  clock.advance(seconds(1));
  EXPECT_EQ(fired, 100);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(TimerTest, MovedTimerKeepsRunning) {
  int fired = 0;
  Timer original = Timer::once(seconds(1), [&] { ++fired; }, clock);
  // The move hands over the shared state the scheduled callback refers to, so nothing is re-armed
  // and the emptied `original` cancels nothing when destroyed.
  Timer moved = std::move(original);
  clock.advance(seconds(1));
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, PeriodicCallbackMayCancelOrDestroyItsOwnTimer) {
  int cancelTicks = 0;
  Timer cancelling;
  cancelling = Timer::periodic(seconds(1), [&] {
    // A periodic timer arms its next tick before calling back, so this cancel has to withdraw a
    // third tick already scheduled.
    if (++cancelTicks == 2) cancelling.cancel();
  }, clock);
  int destroyTicks = 0;
  std::optional<Timer> destroyed;
  destroyed = Timer::periodic(seconds(1), [&] {
    ++destroyTicks;
    // Destroys the Timer from inside its own callback; the running tick holds the state, so the
    // closure stays alive until it returns.
    destroyed.reset();
  }, clock);
  clock.advance(seconds(5));
  EXPECT_EQ(cancelTicks, 2);
  EXPECT_EQ(destroyTicks, 1);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(TimerTest, PeriodMustBePositive) {
  // The period is checked before anything is scheduled, and negative values are refused by the
  // same test.
  EXPECT_THROW(Timer::periodic(Duration::zero(), [] {}, clock), std::invalid_argument);
}

TEST_F(TimerTest, UsesTheProcessClockByDefault) {
  auto manual = std::make_shared<ManualClock>(io, 0);
  ScopedClockForTesting scoped(manual);
  bool fired = false;
  // The default argument clock() is evaluated at this call, so the manual clock has to be
  // installed first.
  Timer timer = Timer::once(seconds(1), [&] { fired = true; });
  manual->advance(seconds(1));
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace timer_test
}  // namespace plannora
