#include "platform/core/run_clock.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include "platform/core/timer.h"

namespace plannora {
namespace run_clock_test {
namespace {

using namespace std::chrono_literals;

// Something queued work holds that, as it is freed, starts more work on the loop and asks for
// a timer, as a task scope's owner or a cubit going away may.
struct AsksForTheClockWhenFreed {
  int* asked;
  ~AsksForTheClockWhenFreed() {
    boost::asio::post(clock().executor(), [] {});
    clock().schedule(1s, [] {});
    ++*asked;
  }
};


TEST(RunClock, BeforeItsEndItIsTheClockItWasMadeWith) {
  RunLoop run;
  bool fired = false;
  bool cancelledFired = false;
  EXPECT_EQ(&clock(), run.clock().get());
  clock().schedule(0ms, [&] { fired = true; });
  TimerId cancelled = clock().schedule(0ms, [&] { cancelledFired = true; });
  EXPECT_TRUE(clock().cancel(cancelled));
  run.io().run();
  EXPECT_TRUE(fired);
  EXPECT_FALSE(cancelledFired);
}

TEST(RunClock, AfterItsEndTimersNeverFireAndTheLoopIsStillItsExecutor) {
  RunLoop run;
  bool fired = false;
  clock().schedule(0ms, [&] { fired = true; });
  run.clock()->end();
  TimerId late = clock().schedule(0ms, [&] { fired = true; });
  EXPECT_FALSE(clock().cancel(late));
  EXPECT_TRUE(clock().executor() == run.io().get_executor());
  run.io().run();
  EXPECT_FALSE(fired);
}

// The end of a host run: the loop is destroyed with work still on it (a handler never run, a
// clock timer never due, a Timer object inside one of them). Freed, that work asks for the clock;
// the ended clock answers instead of throwing from a destructor, and nothing touches the freed
// timers (the sanitizers run this).
TEST(RunClock, TheLoopCanBeDestroyedWhileItIsInstalled) {
  int asked = 0;
  {
    RunLoop run;
    auto byHandler = std::make_shared<AsksForTheClockWhenFreed>(&asked);
    auto byTimer = std::make_shared<AsksForTheClockWhenFreed>(&asked);
    auto timer = std::make_shared<Timer>(Timer::once(1h, [] {}));
    boost::asio::post(run.io(), [byHandler = std::move(byHandler), timer] {});
    clock().schedule(1h, [byTimer = std::move(byTimer), timer = std::move(timer)] {});
  }
  EXPECT_EQ(asked, 2);
}

TEST(RunLoop, ItsClockIsUninstalledWithIt) {
  { RunLoop run; }
  EXPECT_THROW(clock().executor(), std::logic_error);
}

}  // namespace
}  // namespace run_clock_test
}  // namespace plannora
