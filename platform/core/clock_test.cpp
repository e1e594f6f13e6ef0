/*
 * Tests virtual time, the process-wide clock and the real-time clock. The ManualClock tests
 * schedule labelled callbacks, call advance() and compare the labels or times recorded; no
 * separate poll is needed, since advance() runs the loop itself. The SystemClock tests use zero
 * delays and io.run(), which returns once no timer is outstanding. The process clock tests replace
 * the global clock, so they depend on what is installed at that moment.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace clock_test {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ManualClock, FiresDueTimersInDeadlineOrderWithTiesInCreationOrder) {
  struct Case {
    const char* note;
    std::vector<std::pair<int, std::string>> timers;  // (delay ms, label) in creation order
    int advanceMs;
    std::vector<std::string> fired;
  };
  // In the ties case "w" is due at 5 ms and comes first, though it was created third; the three
  // timers due at 10 ms follow in creation order.
  const Case cases[] = {
      {"out of creation order", {{30, "c"}, {10, "a"}, {20, "b"}}, 30, {"a", "b", "c"}},
      {"ties keep creation order", {{10, "x"}, {10, "y"}, {5, "w"}, {10, "z"}}, 10, {"w", "x", "y", "z"}},
      {"only what is due", {{10, "a"}, {11, "b"}}, 10, {"a"}},
      {"zero delay fires on advance(0)", {{0, "now"}, {1, "later"}}, 0, {"now"}},
      {"negative delay counts as zero", {{-5, "past"}}, 0, {"past"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    boost::asio::io_context io;
    // A start other than zero shows that deadlines are relative to the current time: 10 ms from
    // 1000 is 11000 microseconds.
    ManualClock clock(io, 1000);
    std::vector<std::string> fired;
    for (const auto& [ms, label] : c.timers) {
      clock.schedule(milliseconds(ms), [&fired, label = label] { fired.push_back(label); });
    }
    clock.advance(milliseconds(c.advanceMs));
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(clock.nowMicros(), 1000 + c.advanceMs * 1000);
    // Timers that were not due must stay queued. Advancing 10 ms with timers at 10 and 11 ms
    // leaves one.
    EXPECT_EQ(clock.pendingTimers(), c.timers.size() - c.fired.size());
  }
}

TEST(ManualClock, NowIsEachTimersDeadlineWhileItFiresAndTheTargetAfterwards) {
  boost::asio::io_context io;
  ManualClock clock(io, 0);
  std::vector<std::int64_t> seen;
  clock.schedule(seconds(2), [&] { seen.push_back(clock.nowMicros()); });
  clock.schedule(seconds(7), [&] { seen.push_back(clock.nowMicros()); });
  clock.advance(seconds(10));
  // Time steps from deadline to deadline, then to the target, although no timer is due at 10 s.
  EXPECT_EQ(seen, (std::vector<std::int64_t>{2'000'000, 7'000'000}));
  EXPECT_EQ(clock.nowMicros(), 10'000'000);
}

TEST(ManualClock, TimersCreatedByTimersFireWithinTheSameAdvanceWhenDue) {
  boost::asio::io_context io;
  ManualClock clock(io, 0);
  std::vector<std::string> fired;
  clock.schedule(seconds(1), [&] {
    fired.push_back("first@" + std::to_string(clock.nowMicros() / 1'000'000));
    clock.schedule(seconds(1), [&] {
      fired.push_back("child@" + std::to_string(clock.nowMicros() / 1'000'000));
    });
    // Due at 1 s, the time of the timer now firing, so it comes before everything queued for 2 s.
    clock.schedule(seconds(0), [&] {
      fired.push_back("immediate@" + std::to_string(clock.nowMicros() / 1'000'000));
    });
    // Due at 6 s, past the target of 3 s, so this is the one timer still pending at the end.
    clock.schedule(seconds(5), [&] { fired.push_back("too late"); });
  });
  clock.schedule(seconds(2), [&] { fired.push_back("second@2"); });
  clock.advance(seconds(3));
  // The child (created at 1 s, due at 2 s) was created after "second@2", so it fires after it.
  EXPECT_EQ(fired, (std::vector<std::string>{"first@1", "immediate@1", "second@2", "child@2"}));
  EXPECT_EQ(clock.pendingTimers(), 1u);
}

TEST(ManualClock, RunsLoopWorkBetweenDeadlines) {
  boost::asio::io_context io;
  ManualClock clock(io, 0);
  std::vector<std::string> order;
  clock.schedule(seconds(1), [&] {
    order.push_back("timer 1");
    // Work posted by a timer runs before the next deadline, and may schedule a timer itself.
    boost::asio::post(io, [&] {
      order.push_back("posted");
      // The loop is polled while now is still 1 s, so this timer is due at 1.5 s and fires ahead
      // of the one at 2 s.
      clock.schedule(milliseconds(500), [&] { order.push_back("from posted"); });
    });
  });
  clock.schedule(seconds(2), [&] { order.push_back("timer 2"); });
  clock.advance(seconds(2));
  EXPECT_EQ(order, (std::vector<std::string>{"timer 1", "posted", "from posted", "timer 2"}));
}

TEST(ManualClock, AnHourWithAOneSecondPeriodicTimerCosts3600Firings) {
  boost::asio::io_context io;
  ManualClock clock(io, 0);
  int firings = 0;
  // Each firing schedules the next from its own deadline, so the times are exactly 1 s, 2 s and so
  // on without drift.
  std::function<void()> tick = [&] {
    ++firings;
    clock.schedule(seconds(1), tick);
  };
  clock.schedule(seconds(1), tick);
  clock.advance(hours(1));
  // The firing at 3600 s counts because a deadline equal to the target is due; the one it
  // schedules for 3601 s stays queued.
  EXPECT_EQ(firings, 3600);
  EXPECT_EQ(clock.nowMicros(), 3'600'000'000);
}

TEST(ManualClock, AnHourWithoutTimersJumpsStraightToTheEnd) {
  boost::asio::io_context io;
  ManualClock clock(io, 5);
  int polled = 0;
  boost::asio::post(io, [&] { ++polled; });
  clock.advance(hours(1));
  // Posted work runs even when no timer is pending, because advance() polls the loop before it
  // looks at the queue.
  EXPECT_EQ(polled, 1);
  EXPECT_EQ(clock.nowMicros(), 5 + 3'600'000'000);
}

TEST(ManualClock, CancelledTimersDoNotFire) {
  boost::asio::io_context io;
  ManualClock clock(io, 0);
  bool fired = false;
  TimerId id = clock.schedule(seconds(1), [&] { fired = true; });
  EXPECT_TRUE(clock.cancel(id));
  EXPECT_FALSE(clock.cancel(id));  // already gone
  clock.advance(seconds(2));
  EXPECT_FALSE(fired);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ManualClock, ATimerMayCancelALaterTimerDueAtTheSameTime) {
  boost::asio::io_context io;
  ManualClock clock(io, 0);
  bool secondFired = false;
  // Filled in after the first callback is created, which is why that callback captures it by
  // reference.
  TimerId second = 0;
  clock.schedule(seconds(1), [&] { clock.cancel(second); });
  second = clock.schedule(seconds(1), [&] { secondFired = true; });
  clock.advance(seconds(1));
  // Both are due at 1 s, but they are taken from the queue one at a time, so the first can still
  // remove the second.
  EXPECT_FALSE(secondFired);
}

TEST(ManualClock, RunUntilIdleRunsReadyWorkWithoutMovingTime) {
  boost::asio::io_context io;
  ManualClock clock(io, 42);
  std::vector<std::string> order;
  boost::asio::post(io, [&] {
    order.push_back("posted");
    // Scheduled from loop work at 42 with no delay, so it is due at 42 and fires in the same call.
    clock.schedule(Duration::zero(), [&] { order.push_back("zero timer"); });
  });
  // Due one tick after now, so it shows that runUntilIdle() does not move time at all.
  clock.schedule(Duration(1), [&] { order.push_back("not yet"); });
  clock.runUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "zero timer"}));
  EXPECT_EQ(clock.nowMicros(), 42);
}

TEST(ManualClock, AdvanceFromInsideATimerIsAMisuse) {
  boost::asio::io_context io;
  ManualClock clock(io, 0);
  std::string error;
  clock.schedule(seconds(1), [&] {
    // Caught inside the callback, so the outer advance() carries on and the message can be checked
    // after it.
    try {
      clock.advance(seconds(1));
    } catch (const std::logic_error& e) {
      error = e.what();
    }
  });
  clock.advance(seconds(1));
  EXPECT_NE(error.find("advance()"), std::string::npos);
}

TEST(ProcessClock, DefaultTellsTimeButCannotSchedule) {
  // Puts the default back first, so the result does not depend on a clock installed by an earlier
  // test.
  setClock(nullptr);
  auto before = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  EXPECT_GE(clock().nowMicros(), before);
  EXPECT_THROW(clock().schedule(seconds(1), [] {}), std::logic_error);
}

TEST(ProcessClock, ScopedClockInstallsAndRestores) {
  boost::asio::io_context io;
  auto manual = std::make_shared<ManualClock>(io, 77);
  {
    ScopedClockForTesting scoped(manual);
    EXPECT_EQ(&clock(), manual.get());
    EXPECT_EQ(clock().nowMicros(), 77);
  }
  // manual is still held here, so its address cannot have been reused by another clock.
  EXPECT_NE(&clock(), manual.get());
}

TEST(SystemClock, RunsDueTimersOnTheLoopAndSkipsCancelledOnes) {
  boost::asio::io_context io;
  SystemClock clock(io.get_executor());
  std::vector<std::string> fired;
  clock.schedule(Duration::zero(), [&] { fired.push_back("a"); });
  TimerId cancelled = clock.schedule(Duration::zero(), [&] { fired.push_back("cancelled"); });
  clock.schedule(Duration::zero(), [&] { fired.push_back("b"); });
  // Cancelled before the loop has run, so its wait completes with an error and the callback is
  // skipped.
  EXPECT_TRUE(clock.cancel(cancelled));
  io.run();
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
  // The id was dropped by the first cancel(), and ids are not reused, so asking again answers
  // false.
  EXPECT_FALSE(clock.cancel(cancelled));
}

TEST(SystemClock, DestroyedClockRunsNothing) {
  boost::asio::io_context io;
  bool fired = false;
  {
    SystemClock clock(io.get_executor());
    clock.schedule(Duration::zero(), [&] { fired = true; });
  }
  // The destructor cancelled the wait, but its handler is still delivered here. It has to return
  // without using the destroyed clock.
  io.run();
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace clock_test
}  // namespace plannora
