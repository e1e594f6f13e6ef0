/*
 * Pins down which start times expandOccurrences yields for the repeat types, how rotation letters
 * are counted and where a long or open-ended repeat stops. The plain kinds are rows of one table
 * that go through the same comparison of start texts. Rules that need a second expansion, a letter
 * or an end time have tests of their own. The dates are fixed and the rules are built in memory,
 * so a result depends on neither a clock nor a database.
 */
#include "backend/schedule/occurrence_expander.h"

#include <gtest/gtest.h>

namespace plannora {
namespace occurrence_expander_test {
namespace {

using namespace std::chrono;

LocalDateTime at(int y, int m, int d, int hh = 0, int mm = 0) { return LocalDateTime::of(y, m, d, hh, mm); }
sys_days day(int y, int m, int d) { return at(y, m, d).date; }

// Cuts each start to 16 characters, so "2025-03-10T09:00:00.000" compares as "2025-03-10T09:00".
// End times and letters are dropped here and need an assertion of their own.
std::vector<std::string> starts(const std::vector<Occurrence>& list) {
  std::vector<std::string> out;
  for (const auto& o : list) out.push_back(o.start.toIso().substr(0, 16));
  return out;
}

struct Case {
  const char* note;
  // The rows fill this with designated initialisers, which C++20 accepts only in declaration
  // order, so reordering the fields of RepeatRule breaks the table.
  RepeatRule rule;
  std::vector<std::string> expected;  // start times "YYYY-MM-DDTHH:MM"
};

TEST(OccurrenceExpander, ExpandsEachKindInsideItsRange) {
  // 3 March 2025 is a Monday and gets A, the 4th B, and Friday the 7th A again. The weekend takes
  // no letter, so Monday the 10th is B and Tuesday the 11th is A.
  RotationSetup dayRotation{.schedule = "DAY_ROTATION", .numberOfDays = 2, .startDay = "A",
                            .schoolDays = {1, 2, 3, 4, 5}, .anchor = day(2025, 3, 3)};
  // Weeks count from the same Monday: 3 to 9 March is week A, 10 to 16 March week B, then A from
  // the 17th and B from the 24th.
  RotationSetup weekRotation{.schedule = "WEEK_ROTATION", .numberOfWeeks = 2, .startWeek = "WEEKA",
                             .anchor = day(2025, 3, 3)};
  // Slot times are dated 1 January, outside the ranges, because only their time of day may reach
  // the result.
  const Case cases[] = {
      {"once is one occurrence", {.type = "ONCE", .start = at(2025, 3, 10, 9), .end = at(2025, 3, 10, 10)},
       {"2025-03-10T09:00"}},
      {"daily over four days", {.type = "DAILY", .start = at(2025, 3, 10, 7), .end = at(2025, 3, 10, 8),
                                .rangeStart = day(2025, 3, 10), .rangeEnd = day(2025, 3, 13)},
       {"2025-03-10T07:00", "2025-03-11T07:00", "2025-03-12T07:00", "2025-03-13T07:00"}},
      {"weekly on Monday and Wednesday across the US daylight-saving change (9 March 2025)",
       {.type = "WEEKLY", .start = at(2025, 3, 3, 9), .end = at(2025, 3, 3, 10),
        .rangeStart = day(2025, 3, 3), .rangeEnd = day(2025, 3, 12), .days = {"MON", "WED"}},
       {"2025-03-03T09:00", "2025-03-05T09:00", "2025-03-10T09:00", "2025-03-12T09:00"}},
      {"weekly without days repeats on the start's weekday",
       {.type = "WEEKLY", .start = at(2025, 3, 25, 14), .end = at(2025, 3, 25, 15),
        .rangeStart = day(2025, 3, 25), .rangeEnd = day(2025, 4, 8)},
       {"2025-03-25T14:00", "2025-04-01T14:00", "2025-04-08T14:00"}},
      {"weekly v2 slots with their own times",
       {.type = "WEEKLY_V2", .rangeStart = day(2025, 3, 24), .rangeEnd = day(2025, 3, 30),
        .slots = {{"", {"TUE"}, at(2025, 1, 1, 8, 30), at(2025, 1, 1, 9, 30)},
                  {"", {"THU"}, at(2025, 1, 1, 13), at(2025, 1, 1, 14)}}},
       {"2025-03-25T08:30", "2025-03-27T13:00"}},
      {"monthly on the 31st takes the last day of shorter months",
       {.type = "MONTHLY", .start = at(2025, 1, 31, 18), .end = at(2025, 1, 31, 19),
        .rangeStart = day(2025, 1, 1), .rangeEnd = day(2025, 4, 30), .monthDay = 31},
       {"2025-01-31T18:00", "2025-02-28T18:00", "2025-03-31T18:00", "2025-04-30T18:00"}},
      {"day rotation A/B over school days, weekends skipped",
       {.type = "ROTATIONAL", .rangeStart = day(2025, 3, 3), .rangeEnd = day(2025, 3, 11),
        .slots = {{"ROTATION_DAY", {"A"}, at(2025, 1, 1, 9), at(2025, 1, 1, 10)}},
        .rotationType = "DAY_ROTATION", .rotation = dayRotation},
       {"2025-03-03T09:00", "2025-03-05T09:00", "2025-03-07T09:00", "2025-03-11T09:00"}},
      {"week rotation: Monday of week B only",
       {.type = "ROTATIONAL", .rangeStart = day(2025, 3, 3), .rangeEnd = day(2025, 3, 30),
        .slots = {{"WEEKB", {"MON"}, at(2025, 1, 1, 11), at(2025, 1, 1, 12)}},
        .rotationType = "WEEK_ROTATION", .rotation = weekRotation},
       {"2025-03-10T11:00", "2025-03-24T11:00"}},
      {"a weekly class with slots that follows the week rotation (the assistant's): week A only",
       {.type = "WEEKLY_V2", .rangeStart = day(2025, 3, 3), .rangeEnd = day(2025, 3, 30),
        .slots = {{"WEEKA", {"TUE", "THU"}, at(2025, 1, 1, 9), at(2025, 1, 1, 10)}},
        .rotationType = "WEEK_ROTATION", .rotation = weekRotation},
       {"2025-03-04T09:00", "2025-03-06T09:00", "2025-03-18T09:00", "2025-03-20T09:00"}},
  };
  for (const Case& c : cases) {
    // All rows share one assertion, so the note is what tells a failing row apart in the output.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(starts(expandOccurrences(c.rule)), c.expected);
  }
}

TEST(OccurrenceExpander, TermRangeBoundsTheRotationButLettersCountFromTheYear) {
  // The year starts on Monday 3 March with day A; a term starting on Wednesday 5 March must
  // continue the count (A B | A B A ...) instead of restarting at A.
  RotationSetup setup{.schedule = "DAY_ROTATION", .numberOfDays = 2, .startDay = "A",
                      .schoolDays = {1, 2, 3, 4, 5}, .anchor = day(2025, 3, 3)};
  // Counted from the anchor, Tuesday the 4th is school day 1, so B, and Thursday the 6th is day 3,
  // B again. A count restarted at rangeStart would make the 4th A and leave only the 5th as B.
  RepeatRule rule{.type = "ROTATIONAL", .rangeStart = day(2025, 3, 4), .rangeEnd = day(2025, 3, 6),
                  .slots = {{"ROTATION_DAY", {"B"}, at(2025, 1, 1, 9), at(2025, 1, 1, 10)}},
                  .rotationType = "DAY_ROTATION", .rotation = setup};
  auto list = expandOccurrences(rule);
  ASSERT_EQ(starts(list), (std::vector<std::string>{"2025-03-04T09:00", "2025-03-06T09:00"}));
  EXPECT_EQ(list[0].letteredDay, "B");
}

TEST(OccurrenceExpander, HolidaysPushTheDayRotationOnlyWhenBumped) {
  RotationSetup setup{.schedule = "DAY_ROTATION", .numberOfDays = 2, .startDay = "A",
                      .schoolDays = {1, 2, 3, 4, 5}, .anchor = day(2025, 3, 3),
                      .holidays = {day(2025, 3, 4)}, .bumpHolidays = true};
  // With the bump, the 3rd is A, the holiday on the 4th takes no letter and B moves to the 5th.
  RepeatRule rule{.type = "ROTATIONAL", .rangeStart = day(2025, 3, 3), .rangeEnd = day(2025, 3, 5),
                  .slots = {{"ROTATION_DAY", {"B"}, at(2025, 1, 1, 9), at(2025, 1, 1, 10)}},
                  .rotationType = "DAY_ROTATION", .rotation = setup};
  EXPECT_EQ(starts(expandOccurrences(rule)), (std::vector<std::string>{"2025-03-05T09:00"}));
  // Without the bump the holiday uses up a letter like any school day: the 4th is B and the 5th is
  // A, so the class is listed on the holiday itself.
  rule.rotation.bumpHolidays = false;
  EXPECT_EQ(starts(expandOccurrences(rule)), (std::vector<std::string>{"2025-03-04T09:00"}));
}

TEST(OccurrenceExpander, OpenEndedRepeatsStopAtTheCap) {
  // A century of daily starts is over 36,000 days, far past the cap of 1500.
  RepeatRule rule{.type = "DAILY", .start = at(2025, 1, 1, 8), .end = at(2025, 1, 1, 9),
                  .rangeStart = day(2025, 1, 1), .rangeEnd = day(2125, 1, 1)};
  EXPECT_EQ(expandOccurrences(rule).size(), kMaxOccurrences);
  // Without an end the default length applies: one start a day for 366 days, which stays under the
  // cap.
  rule.rangeEnd.reset();
  EXPECT_EQ(expandOccurrences(rule).size(), static_cast<std::size_t>(kDefaultRepeatDays));
}

TEST(OccurrenceExpander, OvernightEntriesKeepTheirSpan) {
  // The two-hour span must survive the repeat. The second start is 2 March at 23:00, so its end
  // falls on 3 March; putting 01:00 on the start's own day would place the end before the start.
  RepeatRule rule{.type = "DAILY", .start = at(2025, 3, 1, 23), .end = at(2025, 3, 2, 1),
                  .rangeStart = day(2025, 3, 1), .rangeEnd = day(2025, 3, 2)};
  auto list = expandOccurrences(rule);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].end.toIso(), "2025-03-03T01:00:00.000");
}

}  // namespace
}  // namespace occurrence_expander_test
}  // namespace plannora
