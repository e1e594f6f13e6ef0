/*
 * Checks the sliding window by pinning the server clock to chosen seconds, recording events under
 * a key and asking for the wait. The cases cover a full window, independent keys and limits, a
 * forgotten key and events more than a day old.
 */
#include "backend/accounts/attempt_limiter.h"

#include <gtest/gtest.h>

namespace plannora {
namespace attempt_limiter_test {
namespace {

using namespace std::chrono_literals;
constexpr std::int64_t kSecond = 1'000'000;

class AttemptLimiterTest : public ::testing::Test {
 protected:
  void at(std::int64_t seconds) { clock.pin(seconds * kSecond); }
  ServerClock clock;
  // Declared after the clock because the limiter takes a reference to it when it is built.
  AttemptLimiter limiter{clock};
};

TEST_F(AttemptLimiterTest, WaitsUntilTheOldestCountedEventLeavesTheWindow) {
  const Limit threeAMinute{3, 60s};
  at(1000);
  limiter.record("k");
  at(1010);
  limiter.record("k");
  EXPECT_EQ(limiter.wait("k", threeAMinute), std::nullopt);
  at(1020);
  limiter.record("k");
  struct Case {
    const char* note;
    std::int64_t now;
    std::optional<std::int64_t> wait;
  } cases[] = {
      {"the third filled the minute: the first leaves at 1060", 1020, 40},
      {"a fraction of a second left still says 1 s", 1059, 1},
      {"the first has left", 1060, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    at(c.now);
    EXPECT_EQ(limiter.wait("k", threeAMinute), c.wait);
  }
  // Other keys and other limits count on their own.
  at(1020);
  EXPECT_EQ(limiter.wait("other", threeAMinute), std::nullopt);
  EXPECT_EQ(limiter.wait("k", {5, 3600s}), std::nullopt);
  // With a limit of 2, the event at 1010 must leave first: 1010 + 3600 - 1020 = 3590.
  EXPECT_EQ(limiter.wait("k", {2, 3600s}), 3590);
}

TEST_F(AttemptLimiterTest, ForgettingAKeyClearsItsCount) {
  at(0);
  for (int i = 0; i < 5; ++i) limiter.record("k");
  EXPECT_TRUE(limiter.wait("k", {5, 3600s}));
  limiter.forget("k");
  EXPECT_EQ(limiter.wait("k", {5, 3600s}), std::nullopt);
}

TEST_F(AttemptLimiterTest, EventsOlderThanADayAreDropped) {
  at(0);
  for (int i = 0; i < 10; ++i) limiter.record("k");
  at(24 * 3600 + 1);
  limiter.record("k");  // prunes what left the longest window
  // The ten events at 0 would still lie inside 48 h, so nullopt shows that they were dropped and
  // one event remains.
  EXPECT_EQ(limiter.wait("k", {2, 48h}), std::nullopt);
}

}  // namespace
}  // namespace attempt_limiter_test
}  // namespace plannora
