#include "platform/core/co_try.h"

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace co_try_test {
namespace {

// An error with a payload, so a test sees that the error handed on is the step's own.
struct StepError {
  std::string what;
  bool operator==(const StepError&) const = default;
};

// A step that really suspends before it answers, as a backend call does.
Task<std::expected<int, StepError>> step(std::expected<int, StepError> answer, std::vector<std::string>* trace) {
  co_await boost::asio::post(co_await boost::asio::this_coro::executor, boost::asio::use_awaitable);
  trace->push_back(answer ? "step " + std::to_string(*answer) : "step failed: " + answer.error().what);
  co_return answer;
}

Task<std::expected<void, StepError>> store(bool ok, std::vector<std::string>* trace) {
  co_await boost::asio::post(co_await boost::asio::this_coro::executor, boost::asio::use_awaitable);
  trace->push_back(ok ? "stored" : "store failed");
  if (!ok) co_return std::unexpected(StepError{"disk full"});
  co_return std::expected<void, StepError>{};
}

// Two steps and a store, each handing its failure on; the sum of the two steps otherwise.
Task<std::expected<std::string, StepError>> flow(std::expected<int, StepError> first,
                                                 std::expected<int, StepError> second, bool storeOk,
                                                 std::vector<std::string>* trace) {
  CO_TRY_ASSIGN(int a, co_await step(std::move(first), trace));
  CO_TRY_ASSIGN(const int b, co_await step(std::move(second), trace));
  CO_TRY(co_await store(storeOk, trace));
  co_return std::to_string(a + b);
}

TEST(CoTry, HandsOnTheFirstFailureAndRunsNothingAfterIt) {
  struct Case {
    const char* name;
    std::expected<int, StepError> first, second;
    bool storeOk;
    std::expected<std::string, StepError> answer;
    std::vector<std::string> trace;
  };
  const std::vector<Case> cases = {
      {"all succeed", 2, 3, true, "5", {"step 2", "step 3", "stored"}},
      {"first fails", std::unexpected(StepError{"offline"}), 3, true, std::unexpected(StepError{"offline"}),
       {"step failed: offline"}},
      {"second fails", 2, std::unexpected(StepError{"bad body"}), true, std::unexpected(StepError{"bad body"}),
       {"step 2", "step failed: bad body"}},
      {"the store fails", 2, 3, false, std::unexpected(StepError{"disk full"}), {"step 2", "step 3", "store failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boost::asio::io_context io;
    std::vector<std::string> trace;
    EXPECT_EQ(runTask(io, flow(c.first, c.second, c.storeOk, &trace)), c.answer);
    EXPECT_EQ(trace, c.trace);
  }
}

// A value that can only be moved reaches the target; the step is evaluated once.
Task<std::expected<std::unique_ptr<int>, StepError>> makeBox(int* calls) {
  ++*calls;
  co_return std::make_unique<int>(7);
}

Task<std::expected<int, StepError>> unbox(int* calls) {
  std::unique_ptr<int> box;
  CO_TRY_ASSIGN(box, co_await makeBox(calls));
  co_return *box + 1;
}

TEST(CoTry, MovesTheValueIntoAnExistingTargetAndEvaluatesTheStepOnce) {
  boost::asio::io_context io;
  int calls = 0;
  EXPECT_EQ(runTask(io, unbox(&calls)), 8);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace co_try_test
}  // namespace plannora
