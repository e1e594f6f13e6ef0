/*
 * Runs delay() and withTimeout() on a ManualClock, so that waits of many seconds finish at once
 * and at exact times. Each test spawns a task through the fixture, moves the clock, then compares
 * the recorded outcome; most also count pending timers to see that a wait which ended early left
 * none behind. The last test uses the real SystemClock to check the same clean-up on a steady
 * timer.
 */
#include "platform/core/delay.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace delay_test {
namespace {

using namespace boost::asio::experimental::awaitable_operators;
using std::chrono::seconds;

class DelayTest : public ::testing::Test {
 protected:
  // Declared before the clock, which is built on it. Members are destroyed in reverse order, so
  // the clock goes first.
  boost::asio::io_context io;
  ManualClock clock{io, 0};

  // Spawns `task` and records how it ended: "ok", "ok:<value>" or the error's kind and text.
  template <class T>
  void start(Task<T> task) {
    // The completion handler has no value argument for a void task, so the two kinds need separate
    // lambdas. Both write to the fixture.
    if constexpr (std::is_void_v<T>) {
      spawn(io.get_executor(), std::move(task), [this](std::exception_ptr e) { outcome = describe(e, "ok"); });
    } else {
      spawn(io.get_executor(), std::move(task), [this](std::exception_ptr e, T value) {
        outcome = describe(e, "ok:" + std::to_string(value));
      });
    }
  }
  static std::string describe(std::exception_ptr e, std::string ok) {
    if (!e) return ok;
    // Rethrowing is the way to learn the type held by an exception_ptr. The specific handlers must
    // come before std::exception, which would also catch TimeoutError and system_error.
    try {
      std::rethrow_exception(e);
    } catch (const TimeoutError&) {
      return "timeout";
    } catch (const CancelledError&) {
      return "cancelled";
    } catch (const boost::system::system_error& error) {
      return error.code() == boost::asio::error::operation_aborted ? "aborted" : error.what();
    } catch (const std::exception& error) {
      return std::string("error:") + error.what();
    }
  }
  // Empty until a spawned task ends, so an empty value means it is still waiting. Reset it before
  // a second start() in the same test.
  std::optional<std::string> outcome;
};

Task<int> valueAfter(Duration d, int value, Clock& c) {
  co_await delay(d, c);
  co_return value;
}

Task<int> failAfter(Duration d, Clock& c) {
  co_await delay(d, c);
  throw std::runtime_error("boom");
}

TEST_F(DelayTest, ResumesExactlyWhenTheDelayHasPassed) {
  std::vector<std::int64_t> resumedAt;
  // Named: a coroutine lambda's captures live in the lambda object, which must outlive the task.
  auto body = [&]() -> Task<void> {
    co_await delay(seconds(2), clock);
    resumedAt.push_back(clock.nowMicros());
    co_await delay(seconds(3), clock);
    resumedAt.push_back(clock.nowMicros());
  };
  start(body());
  clock.advance(seconds(1));
  EXPECT_TRUE(resumedAt.empty());
  // One jump from 1 s to 11 s passes both waits. The coroutine must still see 2 s and 5 s, so the
  // clock has to stop at each due timer and let the task schedule its next one on the way.
  clock.advance(seconds(10));
  EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{2'000'000, 5'000'000}));
  EXPECT_EQ(outcome, "ok");
}

TEST_F(DelayTest, TheLosingDelayOfAnOrIsCancelledWithItsClockTimer) {
  auto body = [&]() -> Task<int> {
    // The result is a variant whose index names the winner: 0 holds the int from valueAfter(), and
    // -1 would show that the delay had won.
    auto result = co_await (valueAfter(seconds(1), 7, clock) || delay(seconds(60), clock));
    co_return result.index() == 0 ? std::get<0>(result) : -1;
  };
  start(body());
  clock.advance(seconds(1));
  EXPECT_EQ(outcome, "ok:7");
  EXPECT_EQ(clock.pendingTimers(), 0u);  // the 60 s timer went with the delay
}

TEST_F(DelayTest, TokenCancelEndsTheDelayWithCancelledError) {
  CancelToken token;
  start(delay(seconds(60), token, clock));
  clock.advance(seconds(1));
  EXPECT_FALSE(outcome);
  token.cancel();
  // cancel() only posts the ending to the loop, so the task does not finish until the loop runs.
  clock.runUntilIdle();
  EXPECT_EQ(outcome, "cancelled");
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(DelayTest, AlreadyCancelledTokenEndsAtOnceAndAnUntouchedTokenWaits) {
  CancelToken cancelled;
  cancelled.cancel();
  // The token is tested before a timer is scheduled, so the task ends without the clock moving.
  start(delay(seconds(5), cancelled, clock));
  clock.runUntilIdle();
  EXPECT_EQ(outcome, "cancelled");

  outcome.reset();
  start(delay(seconds(5), CancelToken(), clock));  // the temporary token is copied
  clock.advance(seconds(5));
  EXPECT_EQ(outcome, "ok");
}

TEST_F(DelayTest, TokenCancelledFromAnotherThreadEndsTheDelayOnTheLoop) {
  CancelToken token;
  start(delay(seconds(60), token, clock));
  clock.runUntilIdle();
  // The thread is joined first, so the cancellation is already posted when the loop runs again.
  // The captured copy must share its state with the token held by the delay.
  std::thread([token]() mutable { token.cancel(); }).join();
  clock.runUntilIdle();
  EXPECT_EQ(outcome, "cancelled");
}

TEST_F(DelayTest, WithTimeout) {
  struct Case {
    const char* note;
    int taskSeconds;
    bool taskFails;
    int timeoutSeconds;
    const char* outcome;
  };
  const Case cases[] = {
      {"task ends first", 2, false, 5, "ok:42"},
      {"timeout passes first", 10, false, 5, "timeout"},
      {"task error comes through at once", 1, true, 5, "error:boom"},
      {"task ending exactly at the timeout wins (created first)", 5, false, 5, "ok:42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    outcome.reset();
    auto task = c.taskFails ? failAfter(seconds(c.taskSeconds), clock)
                            : valueAfter(seconds(c.taskSeconds), 42, clock);
    start(withTimeout(std::move(task), seconds(c.timeoutSeconds), clock));
    // Advances only to the earlier of the two ends. With a 2 s task and a 5 s timeout the clock
    // stops at 2 s, so an empty timer list means the timeout was cancelled and did not simply run
    // out.
    clock.advance(seconds(std::min(c.taskSeconds, c.timeoutSeconds)));
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(clock.pendingTimers(), 0u);  // the loser's timer is gone
    clock.advance(seconds(20));
  }
}

TEST_F(DelayTest, WithTimeoutOnVoidTask) {
  // A void task takes the other branch of withTimeout(), whose group result has no value, so
  // timeout and success are both tried again.
  start(withTimeout(delay(seconds(10), clock), seconds(3), clock));
  clock.advance(seconds(3));
  EXPECT_EQ(outcome, "timeout");
  outcome.reset();
  start(withTimeout(delay(seconds(1), clock), seconds(3), clock));
  clock.advance(seconds(1));
  EXPECT_EQ(outcome, "ok");
}

TEST_F(DelayTest, DestroyingTheClockDropsPendingDelays) {
  auto local = std::make_unique<ManualClock>(io, 0);
  start(delay(seconds(5), *local));
  local->runUntilIdle();
  // The clock's scheduled callback holds the only lasting strong reference to the wait, so
  // dropping it destroys the handler uncalled and outcome stays empty.
  local.reset();  // the waiting coroutine is destroyed without running on; nothing leaks
  io.poll();
  EXPECT_FALSE(outcome);
}

TEST(DelayOnSystemClock, CancellingTheLoserStopsItsSteadyTimer) {
  boost::asio::io_context io;
  SystemClock clock(io.get_executor());
  auto body = [&]() -> Task<std::size_t> {
    // The first delay is zero, so the test need not wait in real time; index 0 shows that it won.
    auto result = co_await (delay(Duration::zero(), clock) || delay(std::chrono::hours(1), clock));
    co_return result.index();
  };
  EXPECT_EQ(runTask(io, body()), 0u);
  // The loop stops only when no work is left: the hour-long steady timer must be gone.
  io.poll();
  EXPECT_TRUE(io.stopped());
}

}  // namespace
}  // namespace delay_test
}  // namespace plannora
