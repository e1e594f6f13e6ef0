// The calendar rules of the parent's views: lanes of one student's column, overlaps between
// students (tied by id, not by name), ends and days of entries (overnight and holidays), and
// late tasks.
#include "lib/features/parent/schedule/calendar_rules.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace calendar_rules_test {
namespace {

// Builds an entry from the fields the rules read. The default kind is neither holiday nor task, so
// the special rules apply only where a case asks for them. Every entry carries the same student
// name, so a rule that compared names instead of ids would fail the cases with two students.
ScheduleEventData entry(std::string id, std::string start, std::string end, std::string studentId = "s1",
                        EventType kind = EventType::xtra) {
  ScheduleEventData e;
  e.id = std::move(id);
  e.start = std::move(start);
  e.end = std::move(end);
  e.studentId = studentId;
  e.studentName = "Sam";
  e.kind = kind;
  return e;
}

// The fixed date is the day the widget tester's clock shows, so these times can be compared with
// its "now". The text names no zone, which is why the tests pin one.
std::string at(const char* hhmm) { return std::string("2025-03-10T") + hhmm + ":00.000"; }

// Each case lists its wanted {lane, laneCount} pairs in the order of its spans. The spans must be
// sorted by start, since layoutLanes() relies on that and does not sort.
TEST(CalendarRules, LanesPlaceOverlappingEntriesSideBySide) {
  struct Case {
    const char* note;
    std::vector<std::array<const char*, 2>> spans;  // in start order
    std::vector<LanePlacement> want;
  } cases[] = {
      {"touching entries are two clusters of one lane", {{"09:00", "10:00"}, {"10:00", "11:00"}}, {{0, 1}, {0, 1}}},
      {"a chain of three is one cluster; the third reuses lane 0",
       {{"09:00", "10:00"}, {"09:30", "10:30"}, {"10:00", "11:00"}},
       {{0, 2}, {1, 2}, {0, 2}}},
      {"three at once take three lanes", {{"09:00", "10:00"}, {"09:00", "10:00"}, {"09:15", "09:45"}},
       {{0, 3}, {1, 3}, {2, 3}}},
      {"an end before the start counts as 30 minutes", {{"09:00", "08:00"}, {"09:20", "10:00"}, {"09:30", "10:00"}},
       {{0, 2}, {1, 2}, {0, 2}}},
      {"a long entry holds its cluster open", {{"08:00", "12:00"}, {"09:00", "09:30"}, {"11:00", "11:30"}},
       {{0, 2}, {1, 2}, {1, 2}}},
  };
  ZonePin zone("UTC");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::vector<ScheduleEventData> column;
    // The id comes from the size before the push, giving e0, e1 and so on. Ids must differ because
    // the lanes are keyed by id, and a repeat would overwrite an earlier placement.
    for (const auto& [from, to] : c.spans) column.push_back(entry("e" + std::to_string(column.size()), at(from), at(to)));
    const auto lanes = layoutLanes(column);
    // ASSERT stops the case here on a wrong count, before the loop reads want by index and looks
    // up ids with at(), which throws on a missing one.
    ASSERT_EQ(lanes.size(), c.want.size());
    for (std::size_t i = 0; i < column.size(); ++i) EXPECT_EQ(lanes.at(column[i].id), c.want[i]) << column[i].id;
  }
}

TEST(CalendarRules, EntriesWithoutAStartGetNoLaneAndSplitClusters) {
  ZonePin zone("UTC");
  // By time, "a" and "b" overlap and would share two lanes. The unreadable "x" between them ends
  // the first cluster, so each is alone in a single lane.
  const std::vector<ScheduleEventData> column{entry("a", at("09:00"), at("10:00")), entry("x", "soon", ""),
                                              entry("b", at("09:30"), at("10:30"))};
  const auto lanes = layoutLanes(column);
  EXPECT_FALSE(lanes.contains("x"));
  EXPECT_EQ(lanes.at("a"), (LanePlacement{0, 1}));
  EXPECT_EQ(lanes.at("b"), (LanePlacement{0, 1}));
}

TEST(CalendarRules, OverlapsCountOnlyBetweenDifferentStudents) {
  struct Case {
    const char* note;
    std::vector<ScheduleEventData> events;
    std::set<std::string> want;
  } cases[] = {
      {"two students at once", {entry("a", at("09:00"), at("10:00"), "s1"), entry("b", at("09:30"), at("10:30"), "s2")},
       {"a", "b"}},
      {"one student's own clash is no overlap",
       {entry("a", at("09:00"), at("10:00"), "s1"), entry("b", at("09:30"), at("10:30"), "s1")}, {}},
      // Both are called "Sam" (entry() names every student so): still two students.
      {"two students of one name", {entry("a", at("09:00"), at("10:00"), "s1"), entry("b", at("09:00"), at("10:00"), "s2")},
       {"a", "b"}},
      {"touching is not overlapping", {entry("a", at("09:00"), at("10:00"), "s1"), entry("b", at("10:00"), at("11:00"), "s2")},
       {}},
      {"an unparseable start never overlaps", {entry("a", "", "", "s1"), entry("b", at("10:00"), at("11:00"), "s2")}, {}},
      {"an overnight entry overlaps the next morning",
       {entry("a", at("22:00"), "2025-03-11T07:30:00.000", "s1"), entry("b", "2025-03-11T07:00:00.000",
                                                                          "2025-03-11T08:00:00.000", "s2")},
       {"a", "b"}},
  };
  // The entries above were built before the zone is pinned. That is fine because they hold only
  // texts; the times are read inside the call below.
  ZonePin zone("UTC");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Comparing whole sets catches an id too many as well as one missing.
    EXPECT_EQ(overlappingEventIds(c.events), c.want);
  }
}

TEST(CalendarRules, EndsAndDaysOfEntries) {
  ui::WidgetTester tester;  // now: Monday 10 March 2025, 10:00
  ZonePin zone("UTC");
  EXPECT_EQ(eventEnd(entry("a", at("09:00"), at("08:00"))), DateTime::local(2025, 3, 10, 9, 30));
  // Neither time parses, so the end is the tester's now, 10:00, plus 30 minutes. This line depends
  // on the tester's clock.
  EXPECT_EQ(eventEnd(entry("a", "", "")), DateTime::local(2025, 3, 10, 10, 30));
  EXPECT_FALSE(eventDays(entry("a", "", "")).has_value());

  struct Case {
    const char* note;
    ScheduleEventData event;
    // The day of the month is enough to compare, as the cases stay within May.
    std::vector<int> wantDays;  // days of the month
  } cases[] = {
      {"a holiday covers each day up to its end's midnight",
       entry("h", "2025-05-02T00:00:00.000", "2025-05-04T00:00:00.000", "s1", EventType::holiday), {2, 3, 4}},
      {"a one-day holiday", entry("h", "2025-05-02T00:00:00.000", "2025-05-02T23:59:00.000", "s1", EventType::holiday),
       {2}},
      {"an overnight activity stays on its own start day",
       entry("o", "2025-05-02T22:00:00.000", "2025-05-03T01:30:00.000", "s1", EventType::xtra), {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::vector<int> days;
    const auto covered = eventDays(c.event);
    // The loop below dereferences the optional, so a missing value has to stop the test first.
    ASSERT_TRUE(covered.has_value());
    for (const DateTime& d : *covered) days.push_back(d.day());
    EXPECT_EQ(days, c.wantDays);
  }
  // The overnight entry ends on its own next day, not on the day it started.
  EXPECT_EQ(eventEnd(cases[2].event), DateTime::local(2025, 5, 3, 1, 30));
}

// The tasks have an empty end: only the start, which serves as the due time, and the completed
// flag count. The times lie a minute either side of now to pin the comparison's direction.
TEST(CalendarRules, OnlyAnOpenTaskDueBeforeNowIsLate) {
  ui::WidgetTester tester;  // now: 10:00
  ZonePin zone("UTC");
  struct Case {
    const char* note;
    ScheduleEventData event;
    bool late;
  } cases[] = {
      {"open, due at 9:59", entry("t", at("09:59"), "", "s1", EventType::task), true},
      {"open, due at 10:01", entry("t", at("10:01"), "", "s1", EventType::task), false},
      {"no due time", entry("t", "", "", "s1", EventType::task), false},
      {"an exam is never late", entry("e", at("08:00"), at("09:00"), "s1", EventType::exam), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(isOverdueTask(c.event), c.late);
  }
  // Due an hour before now, this task would be late if it were open, so only the completed flag
  // can make the answer false.
  auto done = entry("t", at("09:00"), "", "s1", EventType::task);
  done.completed = true;
  EXPECT_FALSE(isOverdueTask(done));
}

}  // namespace
}  // namespace calendar_rules_test
}  // namespace plannora
