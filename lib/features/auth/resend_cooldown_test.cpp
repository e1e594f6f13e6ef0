// The resend wait on the manual clock: 0:30 at the start, one second per tick, 0 and stopped on
// the 30th tick; a restart begins again at 0:30; stop() freezes it.
#include "lib/features/auth/resend_cooldown.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace resend_cooldown_test {
namespace {

using namespace std::chrono_literals;

TEST(FormatCooldown, MinutesAndTwoDigitSeconds) {
  EXPECT_EQ(formatCooldown(30), "0:30");
  EXPECT_EQ(formatCooldown(9), "0:09");
  EXPECT_EQ(formatCooldown(65), "1:05");
  EXPECT_EQ(formatCooldown(0), "0:00");
  // Negative input is raised to 0 before the division, so no minus sign reaches the text.
  EXPECT_EQ(formatCooldown(-3), "0:00");
}

TEST(ResendCooldown, CountsDownOnTheLoopsClockAndStopsAtZero) {
  boost::asio::io_context io;
  auto manual = std::make_shared<ManualClock>(io, 0);
  // The manual clock is installed before start() creates the timer, so the ticks follow advance()
  // and not real time.
  ScopedClockForTesting installed(manual);
  ManualClock& clock = *manual;
  int redraws = 0;
  ResendCooldown cooldown([&] { ++redraws; });
  EXPECT_FALSE(cooldown.running());

  cooldown.start();
  EXPECT_EQ(cooldown.text(), "0:30");
  EXPECT_EQ(redraws, 0) << "the caller redraws after starting";
  clock.advance(1s);
  EXPECT_EQ(cooldown.text(), "0:29");
  // With the first second this makes 29 ticks: 30 - 29 leaves 1.
  clock.advance(28s);
  EXPECT_EQ(cooldown.remainingSeconds(), 1);
  EXPECT_TRUE(cooldown.running()) << "still waiting 29 s after the start";
  // This tick finds 1 left, so it sets 0 and cancels the timer.
  clock.advance(1s);
  EXPECT_EQ(cooldown.remainingSeconds(), 0);
  EXPECT_FALSE(cooldown.running()) << "free on the 30th tick";
  // Keeps the redraw count at zero, so one more tick in the next 10 seconds would show.
  const int atZero = redraws;
  clock.advance(10s);
  EXPECT_EQ(redraws, atZero) << "the timer stopped at 0";

  cooldown.start();
  EXPECT_EQ(cooldown.text(), "0:30") << "a resend waits the whole time again";
  clock.advance(5s);
  EXPECT_EQ(cooldown.text(), "0:25");
  // stop() cancels the timer but leaves the remaining seconds as they are, so the text stays at
  // 0:25.
  cooldown.stop();
  clock.advance(30s);
  EXPECT_EQ(cooldown.text(), "0:25") << "leaving the screen stops the count";
}

}  // namespace
}  // namespace resend_cooldown_test
}  // namespace plannora
