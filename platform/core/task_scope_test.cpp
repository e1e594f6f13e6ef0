/*
 * Drives TaskScope on a virtual clock and judges it by what the tasks wrote, what is still pending
 * and what reached the crash handler. A launch alone runs no step of the task: the tests run the
 * loop with runUntilIdle() or move time with advance() before they expect progress. Cancelling is
 * followed by a loop run as well, because a cancelled task's frames go only at its next resume
 * point. Where the scope itself is gone, the process-wide list of pending tasks is asked instead.
 */
#include "platform/core/task_scope.h"

#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "platform/core/delay.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace task_scope_test {
namespace {

using std::chrono::seconds;

class TaskScopeTest : public ::testing::Test {
 protected:
  // Member order matters: installed_ is destroyed first, so the default clock is back before
  // clock_ and the io_context it runs on go away.
  TaskScopeTest() : clock_(std::make_shared<ManualClock>(io_, 0)), installed_(clock_) {}
  boost::asio::io_context io_;
  std::shared_ptr<ManualClock> clock_;
  ScopedClockForTesting installed_;
};

// A request that, like HttpClient, ends with a value (not an error) when it is cancelled: the
// caller's code after the co_await would run if nothing stopped it.
Task<std::string> request(Duration wait) {
  try {
    co_await delay(wait);
  } catch (const boost::system::system_error&) {
    co_return "cancelled";
  }
  co_return "resumed";
}

// An owner in the shape the rules ask for: members its task touches after a co_await, and the
// scope last. ASan reports the task's write to `steps` if it ever resumes into a freed owner.
struct Owner {
  std::vector<std::string> steps;
  TaskScope tasks;

  Task<void> load(Duration wait) {
    steps.push_back("started");
    // The two entries bracket the suspension: "started" shows the body ran, and a second entry can
    // appear only if the task resumed after the wait.
    std::string answer = co_await request(wait);
    steps.push_back(answer);
  }
};

TEST_F(TaskScopeTest, ALaunchedTaskRunsAndIsPendingUntilItsFramesAreGone) {
  Owner owner;
  owner.tasks.launch("load", owner.load(seconds(2)));
  // The task counts as pending from the launch itself, before the loop has run any of its body.
  EXPECT_EQ(owner.tasks.pending(), 1u);
  clock_->runUntilIdle();
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"started"}));
  clock_->advance(seconds(2));
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"started", "resumed"}));
  EXPECT_EQ(owner.tasks.pending(), 0u);
}

TEST_F(TaskScopeTest, CancelAllStopsTheCurrentOperationAndTheTaskNeverResumes) {
  Owner owner;
  owner.tasks.launch("load", owner.load(seconds(2)));
  clock_->runUntilIdle();
  ASSERT_EQ(clock_->pendingTimers(), 1u);

  owner.tasks.cancelAll();
  // No loop run stands between cancelAll() and this check, so the cancellation has to reach the
  // timer synchronously.
  EXPECT_EQ(clock_->pendingTimers(), 0u) << "the delay's timer is cancelled at once";
  // Moves past the 2 s the delay was due at, so a task that could still resume would add its
  // answer to `steps`.
  clock_->advance(seconds(5));
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"started"}));
  EXPECT_EQ(owner.tasks.pending(), 0u);
  EXPECT_TRUE(owner.tasks.isClosed());

  // Calling load() only builds a suspended coroutine; the closed scope drops it unstarted, so not
  // even a second "started" is recorded.
  owner.tasks.launch("after close", owner.load(seconds(1)));
  clock_->advance(seconds(1));
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"started"})) << "a closed scope starts nothing";
}

TEST_F(TaskScopeTest, AnOwnerFreedMidTaskIsNeverResumedInto) {
  auto owner = std::make_unique<Owner>();
  owner->tasks.launch("load", owner->load(seconds(2)));
  clock_->runUntilIdle();
  // The next id minus one is the id "load" was given: had it got 5, `before` is 6 and the query
  // starts at 5.
  const TaskId before = TaskScope::nextTaskId();
  ASSERT_EQ(TaskScope::pendingTasksSince(before - 1), (std::vector<std::string>{"load"}));

  owner.reset();  // the scope, its last member, goes first and cancels
  clock_->advance(seconds(5));
  EXPECT_TRUE(TaskScope::pendingTasksSince(before - 1).empty());
}

TEST_F(TaskScopeTest, KeepAliveIsHeldUntilTheTaskEndsEvenWhenCancelled) {
  struct Cases {
    const char* note;
    bool cancel;
  };
  for (const Cases& c : {Cases{"finished", false}, Cases{"cancelled", true}}) {
    SCOPED_TRACE(c.note);
    TaskScope scope;
    auto owner = std::make_shared<int>(7);
    // The only strong reference moves into the launch below, so `watch` expires exactly when the
    // task lets go of it.
    std::weak_ptr<int> watch = owner;
    scope.launch("hold", delay(seconds(1)), std::move(owner));
    clock_->runUntilIdle();
    EXPECT_FALSE(watch.expired());
    if (c.cancel) scope.cancelAll();
    // Serves both cases: it fires the delay of the finished task, and gives the loop a turn to
    // drop the frames of the cancelled one.
    clock_->advance(seconds(1));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scope.pending(), 0u);
  }
}

TEST_F(TaskScopeTest, AnEscapingErrorGoesToTheCrashHandlerUnderTheTaskName) {
  std::vector<std::string> crashes;
  setCrashHandler([&](std::exception_ptr e, std::string_view where) {
    crashes.push_back(std::string(where) + ": " + describeError(e));
  });
  TaskScope scope;
  // The closure is a temporary that dies with this statement while the coroutine lives on, so it
  // must capture nothing.
  scope.launch("sync settings", []() -> Task<int> {
    co_await delay(seconds(1));
    throw std::runtime_error("disk full");
  }());
  clock_->advance(seconds(1));
  // The handler refers to the local `crashes`, so it is removed before that vector goes out of
  // scope.
  setCrashHandler({});
  EXPECT_EQ(crashes, (std::vector<std::string>{"sync settings: disk full"}));
  EXPECT_EQ(scope.pending(), 0u);
}

TEST_F(TaskScopeTest, PendingTasksAreListedByNameOldestFirst) {
  // Ids are process-wide, so the starting id is taken before the first launch to leave out tasks
  // launched earlier.
  const TaskId first = TaskScope::nextTaskId();
  TaskScope a, b;
  a.launch("first", delay(seconds(1)));
  b.launch("second", delay(seconds(2)));
  a.launch("third", delay(seconds(3)));
  EXPECT_EQ(TaskScope::pendingTasksSince(first), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(TaskScope::pendingTasksSince(first + 1), (std::vector<std::string>{"second", "third"}));
  // At 2 s the delays of 1 s and 2 s have both ended, across two scopes; only the 3 s one is left.
  clock_->advance(seconds(2));
  EXPECT_EQ(TaskScope::pendingTasksSince(first), (std::vector<std::string>{"third"}));
  a.cancelAll();
  clock_->runUntilIdle();
  EXPECT_TRUE(TaskScope::pendingTasksSince(first).empty());
}

TEST_F(TaskScopeTest, WorkSpawnedInsideALaunchedTaskEndsWithItsOwner) {
  // A child spawned on the task's own executor inherits the owner's guard.
  Owner owner;
  bool childResumed = false;
  // The flag travels as a pointer parameter, which is copied into the coroutine frame; a capture
  // would dangle once the closure is gone.
  owner.tasks.launch("parent", [](bool* resumed) -> Task<void> {
    auto ex = co_await boost::asio::this_coro::executor;
    spawn(ex, [](bool* r) -> Task<void> {
      std::string answer = co_await request(seconds(3));
      *r = true;
    }(resumed), "child");
    co_await delay(seconds(1));
  }(&childResumed));
  // The parent ends at 1 s, so only the child, waiting until 3 s, is left when the scope closes.
  // The clock then goes on to 6 s, well past the child's due time.
  clock_->advance(seconds(1));
  owner.tasks.cancelAll();
  clock_->advance(seconds(5));
  EXPECT_FALSE(childResumed);
}

TEST_F(TaskScopeTest, SharedWorkSpawnedOnTheUnguardedLoopOutlivesTheOwner) {
  Owner owner;
  bool sharedFinished = false;
  owner.tasks.launch("request", [](bool* finished) -> Task<void> {
    const Executor current = co_await boost::asio::this_coro::executor;
    spawn(unguarded(current), [](bool* f) -> Task<void> {
      // A cancelled request would answer "cancelled", so the flag proves both that the work
      // resumed and that its wait ran to the end.
      std::string answer = co_await request(seconds(3));
      *f = answer == "resumed";
    }(finished), "token refresh");
    co_await delay(seconds(1));
  }(&sharedFinished));
  // Starts both coroutines without moving time, so the scope closes while each is still suspended.
  clock_->runUntilIdle();
  owner.tasks.cancelAll();
  clock_->advance(seconds(3));
  EXPECT_TRUE(sharedFinished);
}

}  // namespace
}  // namespace task_scope_test
}  // namespace plannora
