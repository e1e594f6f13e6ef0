/*
 * Checks DateFormat in both directions, from date to text and from text to date, with tables of
 * patterns and skeletons. Each test pins the local zone, since local values print and parse in it
 * and the results would otherwise depend on the machine. The last two tests cover the formatter
 * that formats of one pattern and locale share: it has to switch zone between calls and follow a
 * change of the local zone.
 */
#include "platform/core/date_format.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace date_format_test {
namespace {

TEST(DateFormat, FormatsPatterns) {
  ZonePin zone("Europe/London");
  const DateTime monday = DateTime::local(2025, 3, 10, 14, 5);
  struct Case {
    const char* pattern;
    DateTime value;
    const char* text;
  };
  // The last three rows tell the zones apart: 09:00 UTC on 1 July prints as 09:00 while the value
  // is UTC, and as 10:00 once it is local, because London is an hour ahead in summer. In a
  // pattern, two single quotes stand for one apostrophe.
  const Case cases[] = {
      {"EEE, MMM d", monday, "Mon, Mar 10"},
      {"EEEE d MMMM y", monday, "Monday 10 March 2025"},
      {"h.mm a", monday, "2.05 PM"},
      {"h:mm a", DateTime::local(2025, 3, 10, 0, 30), "12:30 AM"},
      {"HH:mm", monday, "14:05"},
      {"'Week of' MMM d", monday, "Week of Mar 10"},
      {"d MMM ''yy", monday, "10 Mar '25"},
      {"yyyy-MM-dd", DateTime::local(2025, 12, 31, 23, 59), "2025-12-31"},
      {"E", DateTime::local(2025, 3, 16), "Sun"},
      {"HH:mm", DateTime::local(2025, 7, 1, 9), "09:00"},
      {"HH:mm", DateTime::utc(2025, 7, 1, 9), "09:00"},
      {"HH:mm", DateTime::utc(2025, 7, 1, 9).toLocal(), "10:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(DateFormat(c.pattern).format(c.value), c.text);
  }
}

TEST(DateFormat, FormatsSkeletons) {
  ZonePin zone("America/New_York");
  const DateTime value = DateTime::local(2025, 3, 10, 14, 32);
  struct Case {
    const char* skeleton;
    const char* text;
  };
  // "j" takes the locale's own hour style, 12-hour for English, while "H" forces 24 hours. The
  // "jm" text has a plain space before PM because fromSkeleton replaces the narrow one that ICU
  // may supply.
  const Case cases[] = {
      {"yMMMM", "March 2025"},
      {"jm", "2:32 PM"},
      {"Hm", "14:32"},
      {"MMMd", "Mar 10"},
      {"yMMMd", "Mar 10, 2025"},
      {"MMMEd", "Mon, Mar 10"},
      {"EEEE", "Monday"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skeleton);
    EXPECT_EQ(DateFormat::fromSkeleton(c.skeleton).format(value), c.text);
  }
}

TEST(DateFormat, ParsesBack) {
  ZonePin zone("Europe/London");
  struct Case {
    const char* note;
    DateFormat format;
    const char* text;
    std::optional<const char*> iso;
  };
  // A null iso means the text must be refused. 01:30 on 26 October 2025 happens twice in London,
  // but the ISO text of a local value carries no offset, so either instant would match. 30
  // February is refused because the formatter is not lenient; otherwise it would roll over into
  // March.
  const Case cases[] = {
      {"month label", DateFormat::fromSkeleton("yMMMM"), "March 2025", "2025-03-01T00:00:00.000"},
      {"summer month label", DateFormat::fromSkeleton("yMMMM"), "July 2025", "2025-07-01T00:00:00.000"},
      {"date pattern", DateFormat("yyyy-MM-dd HH:mm"), "2025-10-26 01:30", "2025-10-26T01:30:00.000"},
      {"quoted text", DateFormat("'Week of' MMM d y"), "Week of Mar 10 2025", "2025-03-10T00:00:00.000"},
      {"not a month", DateFormat::fromSkeleton("yMMMM"), "Marchember 2025", std::nullopt},
      {"trailing text", DateFormat::fromSkeleton("yMMMM"), "March 2025 extra", std::nullopt},
      {"empty", DateFormat("yyyy-MM-dd"), "", std::nullopt},
      {"out of range day", DateFormat("yyyy-MM-dd"), "2025-02-30", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto parsed = c.format.parse(c.text);
    // ASSERT leaves the test on a mismatch, so *c.iso below is not read when it is empty.
    ASSERT_EQ(parsed.has_value(), c.iso.has_value());
    if (parsed) {
      EXPECT_FALSE(parsed->isUtc());
      EXPECT_EQ(parsed->toIso8601String(), *c.iso);
    }
  }
}

// Formats of one pattern share a formatter: one per locale, and none takes another's zone.
TEST(DateFormat, FormatsOfOnePatternKeepTheirLocaleAndZone) {
  ZonePin zone("America/New_York");
  const DateTime noonUtc = DateTime::utc(2025, 3, 10, 12);
  const DateFormat english("EEEE HH:mm");
  const DateFormat german("EEEE HH:mm", "de");
  // The second round starts with each formatter in the zone its last call left: the English one in
  // New York time, the German one in UTC. Each first call must therefore switch it back. New York
  // is four hours behind UTC on this date, so noon becomes 08:00.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(english.format(noonUtc), "Monday 12:00");
    EXPECT_EQ(german.format(noonUtc.toLocal()), "Montag 08:00");
    EXPECT_EQ(DateFormat("EEEE HH:mm").format(noonUtc.toLocal()), "Monday 08:00");
    EXPECT_EQ(DateFormat("EEEE HH:mm", "de").format(noonUtc), "Montag 12:00");
  }
}

TEST(DateFormat, FollowsTheLocalZoneWhenItChanges) {
  // Built before either zone is pinned, so the test passes only if the zone is looked up at each
  // format call and not kept from construction.
  const DateFormat format("HH:mm");
  const DateTime instant = DateTime::utc(2025, 1, 15, 12);
  {
    ZonePin zone("Europe/London");
    EXPECT_EQ(format.format(instant.toLocal()), "12:00");
  }
  ZonePin zone("America/New_York");
  EXPECT_EQ(format.format(instant.toLocal()), "07:00");
}

}  // namespace
}  // namespace date_format_test
}  // namespace plannora
