/*
 * Checks which date-time texts parse and what wall time they give in New York, including the hour
 * its clocks skip in March, and that unknown zone names are told from known ones.
 */
#include "backend/local_date_time.h"

#include <gtest/gtest.h>

namespace plannora {
namespace {

TEST(LocalDateTime, ParsesTheWireFormsAndRejectsOthers) {
  struct Case { const char* text; const char* expected; };  // expected "" = rejected
  // Texts without an offset keep their clock time, and digits beyond milliseconds are cut, not
  // rounded.
  const Case cases[] = {
      {"2025-03-10", "2025-03-10T00:00:00.000"},
      {"2025-03-10T09:05", "2025-03-10T09:05:00.000"},
      {"2025-03-10 09:05:07.5", "2025-03-10T09:05:07.500"},
      {"2025-03-10T09:05:07.123456", "2025-03-10T09:05:07.123"},
      {"2025-03-10T09:00:00Z", "2025-03-10T05:00:00.000"},       // New York is UTC-4 then
      {"2025-03-10T09:00:00+01:00", "2025-03-10T04:00:00.000"},
      {"2025-02-30", ""},
      {"2025-03-10T25:00", ""},
      {"'; DROP TABLE users; --", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = parseLocalDateTime(c.text, "America/New_York");
    // A failed parse is turned into empty text, so accepted and rejected inputs share one
    // comparison.
    EXPECT_EQ(parsed ? parsed->toIso() : std::string(), c.expected);
  }
}

TEST(LocalDateTime, WallTimeFollowsTheZoneAcrossDaylightSaving) {
  // 2025-03-09 06:30 UTC is 01:30 EST; 07:30 UTC is 03:30 EDT.
  EXPECT_EQ(wallTimeAt(*parseInstant("2025-03-09T06:30:00Z"), "America/New_York").toIso(),
            "2025-03-09T01:30:00.000");
  // One hour after the instant above, yet two hours later on the clock, because 02:00 to 03:00
  // does not exist that day.
  EXPECT_EQ(wallTimeAt(*parseInstant("2025-03-09T07:30:00Z"), "America/New_York").toIso(),
            "2025-03-09T03:30:00.000");
  EXPECT_FALSE(isKnownTimeZone("Mars/Olympus"));
  EXPECT_TRUE(isKnownTimeZone("Europe/London"));
}

}  // namespace
}  // namespace plannora
