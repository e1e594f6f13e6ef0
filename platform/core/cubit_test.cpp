/*
 * Checks how a cubit emits, closes and runs its launched tasks. The plain tests build a counter
 * cubit on the stack, listen to its stream and compare what arrived with the state left behind.
 * The task tests need a cubit held by a shared_ptr and a manual clock, so a two-second wait passes
 * when the test advances the clock. In debug builds a last test emits from a second thread and
 * expects the process to die.
 */
#include "platform/core/cubit.h"

#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "platform/core/delay.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace cubit_test {
namespace {

// Cubit::emit compares states with this operator, so both fields decide what counts as a change:
// {1, "a"} to {1, "b"} is emitted although the count stays 1.
struct CounterState {
  int count = 0;
  std::string label;
  bool operator==(const CounterState&) const = default;
};

// Counts calls to its own close() before handing on to the base, so a test can tell how often
// close was called from how often the stream ended.
class CounterCubit : public Cubit<CounterState> {
 public:
  CounterCubit() : Cubit(CounterState{0, "start"}) {}
  void increment() { emit({state().count + 1, state().label}); }
  int closes = 0;
  void close() override {
    ++closes;
    Cubit::close();
  }
};

TEST(Cubit, EmitRules) {
  struct Case {
    const char* note;
    std::vector<CounterState> emits;
    bool closeFirst;
    std::vector<int> seenCounts;
    CounterState finalState;
  };
  // In the repeats row the second {1, "a"} equals the current state and is dropped; the other
  // three each differ from the state before them, which gives the counts 1, 1, 1.
  const Case cases[] = {
      {"initial state is not emitted", {}, false, {}, {0, "start"}},
      {"equal to the initial state is dropped", {{0, "start"}}, false, {}, {0, "start"}},
      {"a new state is emitted", {{1, "start"}}, false, {1}, {1, "start"}},
      {"repeats are dropped, changes pass", {{1, "a"}, {1, "a"}, {1, "b"}, {1, "a"}}, false, {1, 1, 1}, {1, "a"}},
      {"emits after close are ignored", {{5, "x"}}, true, {}, {0, "start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    CounterCubit cubit;
    std::vector<int> seen;
    auto sub = cubit.stream().listen([&](const CounterState& s) { seen.push_back(s.count); });
    // The listener is already subscribed here, so an empty `seen` in the last row comes from emit
    // ignoring the state, not from a late subscription.
    if (c.closeFirst) cubit.close();
    for (const auto& s : c.emits) cubit.emit(s);
    EXPECT_EQ(seen, c.seenCounts);
    EXPECT_EQ(cubit.state(), c.finalState);
  }
}

// Cubit::emit assigns the state before it adds to the stream. With the two steps swapped, the
// listener would read 0 and 1 instead of 1 and 2.
TEST(Cubit, SubscribersSeeTheNewStateAlreadyInPlace) {
  CounterCubit cubit;
  std::vector<int> stateDuringDelivery;
  auto sub = cubit.stream().listen([&](const CounterState&) { stateDuringDelivery.push_back(cubit.state().count); });
  cubit.increment();
  cubit.increment();
  EXPECT_EQ(stateDuringDelivery, (std::vector<int>{1, 2}));
}

TEST(Cubit, CloseEndsTheStreamOnce) {
  CounterCubit cubit;
  int done = 0;
  auto sub = cubit.stream().listen([](const CounterState&) {}, [&] { ++done; });
  EXPECT_FALSE(cubit.isClosed());
  cubit.close();
  cubit.close();
  EXPECT_TRUE(cubit.isClosed());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cubit.closes, 2);  // the override runs; the base ends the stream only once
}

// Loads a count the way a screen's cubit loads data: one launched task, an emit after the wait.
class LoadingCubit : public Cubit<CounterState> {
 public:
  LoadingCubit() : Cubit(CounterState{0, "loading"}) {}
  void load() { launch("load count", fetch()); }

 private:
  // The wait ends with a value even when cancelled, as an HTTP request does.
  Task<void> fetch() {
    std::string label = "loaded";
    try {
      co_await delay(std::chrono::seconds(2));
    } catch (const boost::system::system_error&) {
      // Swallowing the error lets control go on to the emit below, so a task that was resumed
      // after its wait was cancelled would not stop by itself.
      label = "cancelled";
    }
    emit({42, label});
  }
};

// The clock is built on io_, so io_ is declared first. Members are destroyed in reverse order: the
// installed clock is taken down before the clock and the io_context go.
class CubitTaskTest : public ::testing::Test {
 protected:
  CubitTaskTest() : clock_(std::make_shared<ManualClock>(io_, 0)), installed_(clock_) {}
  boost::asio::io_context io_;
  std::shared_ptr<ManualClock> clock_;
  ScopedClockForTesting installed_;
};

TEST_F(CubitTaskTest, ALaunchedLoadEmitsWhenItEnds) {
  auto cubit = std::make_shared<LoadingCubit>();
  std::vector<std::string> seen;
  auto sub = cubit->stream().listen([&](const CounterState& s) { seen.push_back(s.label); });
  cubit->load();
  clock_->advance(std::chrono::seconds(2));
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded"}));
  cubit->close();
}

TEST_F(CubitTaskTest, ClosedAndDroppedMidLoadTheCubitOutlivesItsTaskAndNeverEmitsAgain) {
  auto cubit = std::make_shared<LoadingCubit>();
  std::weak_ptr<LoadingCubit> watch = cubit;
  std::vector<std::string> seen;
  auto sub = cubit->stream().listen([&](const CounterState& s) { seen.push_back(s.label); });
  cubit->load();
  // Runs the task as far as its delay, so that close() below meets a wait in progress rather than
  // a task that has not begun.
  clock_->runUntilIdle();

  // What a provider's dispose does: close, then drop the last reference.
  cubit->close();
  cubit.reset();
  EXPECT_EQ(clock_->pendingTimers(), 0u) << "closing cancels the wait";
  // Goes past the two seconds of the delay, so a timer that had survived would fire now and show
  // up in `seen`.
  clock_->advance(std::chrono::seconds(5));
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(watch.expired()) << "the task let the cubit go when its frames went";
}

// weak_from_this() finds no owner for a stack object, so launch throws before the task reaches the
// scope.
TEST_F(CubitTaskTest, LaunchNeedsACubitOwnedByASharedPtr) {
  LoadingCubit onTheStack;
  EXPECT_THROW(onTheStack.load(), std::logic_error);
}

TEST_F(CubitTaskTest, ALaunchAfterCloseStartsNothing) {
  // launch checks for shared ownership even on a closed cubit, so this one must come from
  // make_shared to get past that check.
  auto cubit = std::make_shared<LoadingCubit>();
  cubit->close();
  cubit->load();
  clock_->advance(std::chrono::seconds(2));
  EXPECT_EQ(cubit->state().label, "loading");
}

#ifndef NDEBUG
TEST(CubitDeathTest, EmitFromAnotherThreadFailsLoudly) {
  // This style runs the test binary afresh for the child process instead of only forking, which
  // suits a statement that starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        CounterCubit cubit;
        cubit.increment();
        std::thread worker([&] { cubit.increment(); });
        worker.join();
      },
      "Cubit::emit called off its thread");
}
#endif

}  // namespace
}  // namespace cubit_test
}  // namespace plannora
