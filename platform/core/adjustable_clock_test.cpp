/*
 * Exercises a clock that is moved forward by hand while its timer callbacks run on a boost::asio
 * loop. The tests schedule callbacks that append to a shared list, call advance(), then io.poll(),
 * and compare the list. That order matters: advance() only makes timers due, and the callbacks run
 * in the poll() that follows.
 */
#include "platform/core/adjustable_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

namespace plannora {
namespace adjustable_clock_test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

struct AdjustableClockTest : ::testing::Test {
  // Declared before clock, which takes its executor, so the loop is also destroyed after the
  // clock.
  boost::asio::io_context io;
  AdjustableClock clock{io.get_executor()};
  std::vector<std::string> fired;
  void at(Duration d, std::string name) {
    clock.schedule(d, [this, name] { fired.push_back(name); });
  }
};

TEST_F(AdjustableClockTest, AdvancingRunsTheTimersNowDueInDeadlineOrderAndNoOthers) {
  at(minutes(10), "ten");
  at(minutes(1), "one");
  at(hours(2), "two hours");
  const std::int64_t before = clock.nowMicros();
  io.poll();
  EXPECT_TRUE(fired.empty());

  clock.advance(minutes(30));
  // A lower bound, so extra time passing between the two readings cannot fail the test.
  EXPECT_GE(clock.nowMicros() - before, std::chrono::microseconds(minutes(30)).count());
  EXPECT_EQ(clock.offset(), minutes(30));
  EXPECT_TRUE(fired.empty()) << "they run on the loop, not inside advance()";
  io.poll();
  EXPECT_EQ(fired, (std::vector<std::string>{"one", "ten"}));

  clock.advance(hours(2));
  io.poll();
  EXPECT_EQ(fired.back(), "two hours");
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(AdjustableClockTest, ATimerCancelledBeforeItsTurnNeverRuns) {
  TimerId later = 0;
  // later is captured by reference because its id is assigned only after this callback is created,
  // though before poll() runs it.
  clock.schedule(seconds(5), [this, &later] {
    fired.push_back("earlier");
    EXPECT_TRUE(clock.cancel(later)) << "due too, but not run yet";
  });
  later = clock.schedule(seconds(6), [this] { fired.push_back("later"); });
  const TimerId last = clock.schedule(seconds(7), [this] { fired.push_back("last"); });
  clock.advance(seconds(10));
  EXPECT_TRUE(clock.cancel(last)) << "still pending until the loop turns";
  EXPECT_FALSE(clock.cancel(last));
  io.poll();
  EXPECT_EQ(fired, std::vector<std::string>{"earlier"});
}

TEST_F(AdjustableClockTest, ATimerScheduledAfterAnAdvanceCountsFromTheNewTime) {
  clock.advance(hours(1));
  at(seconds(0), "now");
  at(hours(1), "later");
  io.poll();
  EXPECT_EQ(fired, std::vector<std::string>{"now"});
  clock.advance(minutes(59));
  io.poll();
  EXPECT_EQ(fired.size(), 1u) << "a minute is still left";
  clock.advance(minutes(1));
  io.poll();
  EXPECT_EQ(fired.back(), "later");
}

TEST_F(AdjustableClockTest, AdvancingByNothingOrBackwardsChangesNothing) {
  at(seconds(1), "soon");
  clock.advance(Duration::zero());
  // A negative step is ignored, not subtracted, so the one-second timer stays pending.
  clock.advance(-hours(1));
  EXPECT_EQ(clock.offset(), Duration::zero());
  io.poll();
  EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace adjustable_clock_test
}  // namespace plannora
