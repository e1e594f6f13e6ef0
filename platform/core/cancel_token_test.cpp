/*
 * Checks the cancellation token from its users' side: callbacks that count or record their calls
 * show when, how often and on which thread they run. The tests cover the shared flag, and the
 * Registration objects that decide whether a callback is still attached when cancel() comes.
 * Registrations are kept in named variables because a discarded one would remove its callback at
 * once.
 */
#include "platform/core/cancel_token.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace plannora {
namespace cancel_token_test {
namespace {

TEST(CancelToken, CancelRunsEachCallbackOnceAndIsIdempotent) {
  CancelToken token;
  std::vector<int> calls;
  auto first = token.onCancel([&] { calls.push_back(1); });
  auto second = token.onCancel([&] { calls.push_back(2); });
  EXPECT_FALSE(token.isCancelled());
  EXPECT_NO_THROW(token.throwIfCancelled());
  token.cancel();
  token.cancel();
  EXPECT_TRUE(token.isCancelled());
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_THROW(token.throwIfCancelled(), CancelledError);
}

TEST(CancelToken, CopiesShareTheState) {
  CancelToken token;
  CancelToken copy = token;
  copy.cancel();
  EXPECT_TRUE(token.isCancelled());
  EXPECT_FALSE(CancelToken().isCancelled());  // a fresh token
}

TEST(CancelToken, DroppedRegistrationIsNotCalled) {
  CancelToken token;
  int calls = 0;
  {
    auto registration = token.onCancel([&] { ++calls; });
  }
  auto reset = token.onCancel([&] { ++calls; });
  reset.reset();
  token.cancel();
  EXPECT_EQ(calls, 0);
}

TEST(CancelToken, RegisteringOnACancelledTokenRunsAtOnce) {
  CancelToken token;
  token.cancel();
  int calls = 0;
  auto registration = token.onCancel([&] { ++calls; });
  EXPECT_EQ(calls, 1);
}

TEST(CancelToken, MovedRegistrationStaysRegistered) {
  CancelToken token;
  int calls = 0;
  CancelToken::Registration kept;
  {
    auto registration = token.onCancel([&] { ++calls; });
    // After the move the source has no state and id 0, so its destruction at the end of the block
    // leaves the callback registered.
    kept = std::move(registration);
  }
  token.cancel();
  EXPECT_EQ(calls, 1);
}

TEST(CancelToken, RegistrationMayOutliveTheToken) {
  CancelToken::Registration registration;
  {
    CancelToken token;
    registration = token.onCancel([] {});
  }
  // The token held the last strong reference to the state, so the weak pointer no longer locks and
  // reset() only clears its own fields.
  registration.reset();  // nothing to remove any more; must not crash
}

TEST(CancelToken, CancelFromAnotherThreadRunsCallbacksThere) {
  CancelToken token;
  std::thread::id ranOn;
  auto registration = token.onCancel([&] { ranOn = std::this_thread::get_id(); });
  std::thread canceller([token]() mutable { token.cancel(); });
  // Read before join(), after which the thread object no longer carries the id.
  auto cancellerId = canceller.get_id();
  canceller.join();
  EXPECT_TRUE(token.isCancelled());
  EXPECT_EQ(ranOn, cancellerId);
}

}  // namespace
}  // namespace cancel_token_test
}  // namespace plannora
