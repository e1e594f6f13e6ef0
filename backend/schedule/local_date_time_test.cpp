#include "backend/schedule/local_date_time.h"

#include <gtest/gtest.h>

namespace plannora {
namespace local_date_time_test {
namespace {

TEST(LocalDateTime, ParsesTheWireFormsAndRejectsOthers) {
  struct Case { const char* text; const char* expected; };  // expected "" = rejected
  const Case cases[] = {
      {"2025-03-10", "2025-03-10T00:00:00.000"},
      {"2025-03-10T09:05", "2025-03-10T09:05:00.000"},
      {"2025-03-10 09:05:07.5", "2025-03-10T09:05:07.500"},
      {"2025-03-10T09:05:07.123456", "2025-03-10T09:05:07.123"},
      {"2025-03-10T09:00:00Z", "2025-03-10T05:00:00.000"},       // New York is UTC-4 then
      {"2025-03-10T09:00:00+01:00", "2025-03-10T04:00:00.000"},
      {"2025-03-10T09:00:00+14:00", "2025-03-09T15:00:00.000"},   // Kiribati: the widest real offset
      {"2025-03-10T09:00:00-18:00", "2025-03-10T23:00:00.000"},   // the widest offset taken
      {"2025-03-10T09:00:00-99:00", ""},                          // would move the time by four days
      {"2025-03-10T09:00:00+18:01", ""},
      {"2025-03-10T09:00:00+05:75", ""},
      {"2025-02-30", ""},
      {"2025-03-10T25:00", ""},
      {"'; DROP TABLE users; --", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = parseLocalDateTime(c.text, "America/New_York");
    EXPECT_EQ(parsed ? parsed->toIso() : std::string(), c.expected);
  }
}

TEST(LocalDateTime, WallTimeFollowsTheZoneAcrossDaylightSaving) {
  // 2025-03-09 06:30 UTC is 01:30 EST; 07:30 UTC is 03:30 EDT.
  EXPECT_EQ(wallTimeAt(*parseInstant("2025-03-09T06:30:00Z"), "America/New_York").toIso(),
            "2025-03-09T01:30:00.000");
  EXPECT_EQ(wallTimeAt(*parseInstant("2025-03-09T07:30:00Z"), "America/New_York").toIso(),
            "2025-03-09T03:30:00.000");
  EXPECT_FALSE(isKnownTimeZone("Mars/Olympus"));
  EXPECT_TRUE(isKnownTimeZone("Europe/London"));
}

TEST(LocalDateTime, MadeUpZoneIdsNeverMakeARealZoneUnknown) {
  // More made-up ids than any cache would hold, then real zones never asked for before.
  for (int i = 0; i < 3000; ++i) EXPECT_FALSE(isKnownTimeZone("Made/Up" + std::to_string(i))) << i;
  for (const char* custom : {"GMT+05:00", "GMT-0130"}) EXPECT_FALSE(isKnownTimeZone(custom)) << custom;
  for (const char* real : {"Pacific/Auckland", "America/Chicago", "US/Pacific", "Etc/GMT+5"}) {
    SCOPED_TRACE(real);
    EXPECT_TRUE(isKnownTimeZone(real));
  }
  EXPECT_EQ(wallTimeAt(*parseInstant("2025-03-10T00:00:00Z"), "Pacific/Auckland").toIso(), "2025-03-10T13:00:00.000");
}

}  // namespace
}  // namespace local_date_time_test
}  // namespace plannora
