/*
 * Follows the outcome of a Task through the ways to run one: spawn() with a name, spawn() with a
 * completion callback, and runTask(). Small coroutines that return, throw or report cancellation
 * feed the Spawn tests, which then look at the crash handler, the log or the callback's arguments.
 * The later tests cover the loop itself: handlers posted from other threads, and arguments that
 * must survive a suspension in an awaited call. The crash handler and log sink are process-wide,
 * so each test that sets one also clears it.
 */
#include "platform/core/task.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include "platform/core/cancel_token.h"
#include "platform/core/log.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace task_test {
namespace {

// Records what reaches the crash handler during one test.
class CrashLog {
 public:
  // The handler captures `this`, so the object must stay where it is while installed. Rethrowing
  // is the way to read the message out of an exception_ptr; an error not derived from
  // std::exception would leave the handler.
  CrashLog() {
    setCrashHandler([this](std::exception_ptr e, std::string_view where) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& error) {
        entries.push_back(std::string(where) + ": " + error.what());
      }
    });
  }
  ~CrashLog() { setCrashHandler({}); }
  std::vector<std::string> entries;
};

Task<int> answer() { co_return 42; }
// The message is taken by value so that it lives in the coroutine frame; the caller's temporary is
// gone before the loop runs the body.
Task<int> failing(std::string message) {
  throw std::runtime_error(message);
  // Never reached, but it makes this function a coroutine: without it the throw would happen at
  // the call, before spawn() had a task to run.
  co_return 0;
}
Task<void> cancelled() {
  throw CancelledError();
  co_return;
}

TEST(Spawn, UncaughtExceptionGoesToTheCrashHandlerWithTheTaskName) {
  CrashLog crashes;
  boost::asio::io_context io;
  spawn(io.get_executor(), failing("disk full"), "sync settings");
  // Without a name the error is reported under "task", as the second expected entry shows.
  spawn(io.get_executor(), failing("no name"));
  spawn(io.get_executor(), answer(), "fine");
  io.run();
  EXPECT_EQ(crashes.entries,
            (std::vector<std::string>{"sync settings: disk full", "task: no name"}));
}

TEST(Spawn, CancelledWorkIsNotACrash) {
  CrashLog crashes;
  boost::asio::io_context io;
  spawn(io.get_executor(), cancelled(), "cancelled");
  io.run();
  EXPECT_TRUE(crashes.entries.empty());
}

TEST(Spawn, WithoutACrashHandlerTheErrorIsLogged) {
  // No CrashLog here: with no handler installed, the error takes the fallback path to the log
  // sink.
  std::vector<std::string> lines;
  log::setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
  boost::asio::io_context io;
  spawn(io.get_executor(), failing("quota exceeded"), "upload");
  io.run();
  log::setLogSinkForTesting({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("uncaught error in upload: quota exceeded"), std::string::npos) << lines[0];
}

TEST(Spawn, CompletionCallbackGetsTheValueOrTheError) {
  boost::asio::io_context io;
  std::optional<int> value;
  std::string error;
  // On success the pointer is null and the value counts; on failure the int is only a filler,
  // which is why the next callback leaves it unnamed.
  spawn(io.get_executor(), answer(), [&](std::exception_ptr e, int v) {
    if (!e) value = v;
  });
  spawn(io.get_executor(), failing("bad"), [&](std::exception_ptr e, int) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      error = ex.what();
    }
  });
  io.run();
  EXPECT_EQ(value, 42);
  EXPECT_EQ(error, "bad");
}

TEST(Spawn, ACompletionCallbackThatThrowsIsReportedNotPropagated) {
  CrashLog crashes;
  boost::asio::io_context io;
  spawn(io.get_executor(), answer(), [](std::exception_ptr, int) { throw std::runtime_error("oops"); });
  EXPECT_NO_THROW(io.run());
  EXPECT_EQ(crashes.entries, (std::vector<std::string>{"task completion: oops"}));
}

TEST(Loop, WorkPostedFromAnotherThreadRunsOnTheLoopThread) {
  boost::asio::io_context io;
  auto loopThread = std::this_thread::get_id();
  std::optional<std::thread::id> ranOn;
  // The closure may capture by reference although it is a temporary: runTask() finishes the
  // coroutine within the same full expression.
  int result = runTask(io, [&]() -> Task<int> {
    auto ex = co_await boost::asio::this_coro::executor;
    // The join blocks the loop thread, so the handler is queued before the task ends but cannot
    // run until the task gives the loop back.
    std::thread worker([&, ex] { boost::asio::post(ex, [&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    co_return 1;
  }());
  io.poll();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ranOn, loopThread);
}

TEST(RunTask, ReturnsTheValueOrRethrows) {
  boost::asio::io_context io;
  EXPECT_EQ(runTask(io, answer()), 42);
  EXPECT_THROW(runTask(io, failing("x")), std::runtime_error);
  EXPECT_EQ(runTask(io, answer()), 42);  // the loop can be reused after a run
}

TEST(RunTask, WaitsForWorkPostedLaterFromAnotherThread) {
  boost::asio::io_context io;
  std::thread worker;
  auto task = [&]() -> Task<std::string> {
    auto ex = co_await boost::asio::this_coro::executor;
    // A reply arriving from outside: a one-shot handler posted by a worker thread.
    co_return co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable),
                                                   void(std::string)>(
        [&](auto handler) {
          // The handler is move-only, hence the mutable closures that pass it along and the single
          // call as an rvalue. Posting to `ex` resumes the coroutine on the loop thread instead of
          // the worker.
          worker = std::thread([&, ex, h = std::move(handler)]() mutable {
            boost::asio::post(ex, [h = std::move(h)]() mutable { std::move(h)("reply"); });
          });
        },
        boost::asio::use_awaitable);
  };
  // Nothing is queued on the loop while the worker starts up; the work guard in runTask() keeps
  // the loop from stopping meanwhile.
  EXPECT_EQ(runTask(io, task()), "reply");
  // A std::thread destroyed while still joinable ends the process, so this join is required.
  worker.join();
}

// What an awaited call is given is built as a named local first (the rule in task.h): an
// aggregate that owns memory and a closure with captures then reach the callee and are
// destroyed exactly once, across a suspension inside the callee.
struct Counted {
  // Copies and moves count as made, and moved-from objects count as gone, so the totals match only
  // if each object is destroyed once.
  static inline int made = 0, gone = 0;
  std::string text = std::string(40, 'x');  // on the heap: a second destruction is a double free
  Counted() { ++made; }
  Counted(const Counted& other) : text(other.text) { ++made; }
  Counted(Counted&& other) noexcept : text(std::move(other.text)) { ++made; }
  ~Counted() { ++gone; }
};
struct Options {
  Counted counted;
  std::function<std::size_t()> size;
};
Task<std::size_t> afterASuspension(Options options) {
  // Posting to its own executor makes the callee suspend for a turn of the loop while `options`
  // sits in its frame.
  co_await boost::asio::post(co_await boost::asio::this_coro::executor, boost::asio::use_awaitable);
  co_return options.counted.text.size() + options.size();
}
TEST(Await, NamedArgumentsAreDestroyedOnce) {
  boost::asio::io_context io;
  Counted::made = Counted::gone = 0;
  auto task = []() -> Task<std::size_t> {
    const std::string captured(30, 'y');
    Options options{.counted = Counted{}, .size = [captured] { return captured.size(); }};
    std::size_t n = co_await afterASuspension(std::move(options));
    co_return n;
  };
  // 40 characters of `text` plus the 30 captured by `size` give 70, so both members arrived
  // intact.
  EXPECT_EQ(runTask(io, task()), 70u);
  EXPECT_EQ(Counted::made, Counted::gone);
}

}  // namespace
}  // namespace task_test
}  // namespace plannora
