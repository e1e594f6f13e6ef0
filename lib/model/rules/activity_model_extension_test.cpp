/*
 * Checks the grouping rules by fixing the clock and zone, building small entry lists and comparing
 * the result as one text line. The grouping calls take their moment from the default argument, so
 * FixedNow has to be in place before they run. The chosen dates sit on boundaries: week ends,
 * month ends and the London clock change. An id absent from an expected text means that the entry
 * must be dropped.
 */
#include "lib/model/rules/activity_model_extension.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"

namespace plannora {
namespace activity_model_extension_test {
namespace {

// Builds a task entry. Without an id the start text serves as the id, so the entry can still be
// recognised in the output.
ScheduleItem at(const char* start, const char* id = "", bool pinned = false) {
  ScheduleItem item;
  item.id = id[0] ? id : start;
  item.startTime = start;
  item.pinned = pinned;
  item.entityType = ScheduleItemType::task;
  return item;
}

// "label: id id | label: id" for compact expectations.
std::string describe(const GroupedSchedules& groups) {
  // Group order and entry order both show in the text, so a single comparison checks the two
  // together. No groups gives an empty string.
  std::string out;
  for (const auto& [label, items] : groups) {
    if (!out.empty()) out += " | ";
    out += label + ":";
    for (const auto& item : items) out += " " + item.id;
  }
  return out;
}

TEST(GroupingRules, EmptyInputGivesEmptyMaps) {
  FixedNow now("Europe/London", 2025, 3, 12);
  EXPECT_TRUE(groupSchedules(std::vector<ScheduleItem>{}).empty());
  EXPECT_TRUE(groupPastSchedules(std::vector<ScheduleItem>{}).empty());
  EXPECT_TRUE(groupOverdueSchedules(std::vector<ScheduleItem>{}).empty());
  EXPECT_TRUE(taskScheduleGroupedItems(std::vector<ScheduleItem>{}).empty());
  EXPECT_TRUE(holidayScheduleGroupedItems(std::vector<ScheduleItem>{}).empty());
  EXPECT_TRUE(searchScreenGroupedItems(std::vector<ScheduleItem>{}).empty());
}

TEST(GroupingRules, UpcomingGroups) {
  // Wednesday 12 March 2025.
  FixedNow now("Europe/London", 2025, 3, 12, 10);
  // earlierThisMonth is missing from the expected text because 3 March is past and the current
  // month has no label. lastOfNext, at 23:30 on 30 April, proves that the last day of next month
  // counts in full.
  std::vector<ScheduleItem> data{
      at("2025-03-12T18:00:00", "pinnedToday", true), at("2025-03-12T08:00:00", "today"),
      at("2025-03-13T09:00:00", "tomorrow"),         at("2025-03-16T23:00:00", "sunday"),
      at("2025-03-20T09:00:00", "thisMonth"),         at("2025-04-30T23:30:00", "lastOfNext"),
      at("2025-06-02T09:00:00", "june"),              at("2025-03-03T09:00:00", "earlierThisMonth"),
      at("2025-01-15T09:00:00", "january"),
  };
  EXPECT_EQ(describe(groupSchedules(data)),
            "Pinned: pinnedToday | Today: today | Tomorrow: tomorrow | This Week: sunday | This Month: thisMonth | "
            "Next Month: lastOfNext | January 2025: january | June 2025: june");
}

TEST(GroupingRules, SundayHasNoThisWeek) {
  FixedNow now("Europe/London", 2025, 3, 16, 10);
  // On Sunday 16 March the week ends today. Monday is "Tomorrow", and Tuesday the 18th skips "This
  // Week" and falls into "This Month".
  auto groups = groupSchedules(std::vector<ScheduleItem>{at("2025-03-17T09:00:00", "monday"), at("2025-03-18T09:00:00", "tuesday")});
  EXPECT_EQ(describe(groups), "Tomorrow: monday | This Month: tuesday");
}

TEST(GroupingRules, OverdueBucketsAcrossTheClockChange) {
  // Monday 31 March 2025, the day after the clocks went forward in London.
  FixedNow now("Europe/London", 2025, 3, 31, 10);
  // The dates lie 1, 10, 6 and 0 calendar days back. The start at 12:00 is still ahead at 10:00
  // and the April one is in the future, so neither is listed.
  std::vector<ScheduleItem> data{
      at("2025-03-30T09:00:00", "dstDay"),  at("2025-03-21T09:00:00", "tenDays"), at("2025-03-25T09:00:00", "sixDays"),
      at("2025-03-31T08:00:00", "earlier"), at("2025-03-31T12:00:00", "later"),   at("2025-04-02T09:00:00", "future"),
  };
  EXPECT_EQ(describe(groupOverdueSchedules(data)),
            "7+ days late: tenDays | 6 days late: sixDays | 1 day late: dstDay | Today: earlier");
}

TEST(GroupingRules, TaskGroupsAcrossTheClockChange) {
  // Wednesday 26 March 2025; this week ends on Sunday 30 March, the day the clocks go forward.
  FixedNow now("Europe/London", 2025, 3, 26, 10);
  // monday guards the calendar-day steps. Adding 24 hours to midnight on 30 March would give 01:00
  // on the 31st, the entry's midnight date would fall before that start of next week, and the
  // entry would be lost. pastThisMonth is dropped as an earlier day of the current month.
  std::vector<ScheduleItem> data{
      at("2025-03-26T20:00:00", "today"),    at("2025-03-30T23:00:00", "dstSunday"),
      at("2025-03-31T00:30:00", "monday"),   at("2025-04-07T09:00:00", "threeWeeks"),
      at("2025-04-01T09:00:00", "april1"),   at("2025-05-01T09:00:00", "may1"),
      at("2025-03-10T09:00:00", "pastThisMonth"),
  };
  // Next week runs into April; the 1st of the month after next has its own label.
  EXPECT_EQ(describe(taskScheduleGroupedItems(data)),
            "Today: today | This Week: dstSunday | Next Week: monday april1 | Next Month: threeWeeks | May 2025: may1");
}

TEST(GroupingRules, TaskGroupsNextThreeWeeks) {
  FixedNow now("Europe/London", 2025, 3, 5, 10);
  // On Wednesday 5 March this week ends on the 9th and next week covers 10 to 16. The 17th to the
  // 31st form the remainder, and the late hour on the 31st still belongs to March.
  std::vector<ScheduleItem> data{at("2025-03-16T09:00:00", "nextSunday"), at("2025-03-17T09:00:00", "later"),
                                 at("2025-03-31T22:00:00", "lastOfMonth")};
  EXPECT_EQ(describe(taskScheduleGroupedItems(data)), "Next Week: nextSunday | Next 3 Weeks: later lastOfMonth");
}

TEST(GroupingRules, PastAndHolidayGroups) {
  FixedNow now("Europe/London", 2025, 3, 12, 10);
  std::vector<ScheduleItem> data{
      at("2025-03-10T09:00:00", "thisWeek"), at("2025-03-04T09:00:00", "lastWeek"),
      at("2025-02-28T09:00:00", "feb"),      at("2024-12-01T09:00:00", "dec"),
  };
  EXPECT_EQ(describe(groupPastSchedules(data)),
            "This Week: thisWeek | Last Week: lastWeek | February 2025: feb | December 2024: dec");
  // lastOfFeb lies before today yet goes under "This year", since only the year is compared there.
  // Only the 2026 entry gets a month label.
  std::vector<ScheduleItem> holidays{
      at("2025-03-12T09:00:00", "today"), at("2025-03-16T09:00:00", "sunday"), at("2025-03-25T09:00:00", "month"),
      at("2025-02-28T09:00:00", "lastOfFeb"), at("2026-01-05T09:00:00", "nextYear"),
  };
  EXPECT_EQ(describe(holidayScheduleGroupedItems(holidays)),
            "Today: today | This week: sunday | This month: month | This year: lastOfFeb | January 2026: nextYear");
}

TEST(GroupingRules, SearchGroupsByKind) {
  auto item = [](ScheduleItemType kind, const char* id) {
    ScheduleItem i;
    i.entityType = kind;
    i.id = id;
    return i;
  };
  // The input starts with the exam, but the output follows the fixed label order. The ics and
  // quotation entries have no group and disappear.
  auto groups = searchScreenGroupedItems(std::vector<ScheduleItem>{
      item(ScheduleItemType::exam, "e"), item(ScheduleItemType::ics, "i"), item(ScheduleItemType::task, "t"),
      item(ScheduleItemType::subject, "c"), item(ScheduleItemType::quotation, "q")});
  EXPECT_EQ(describe(groups), "TASK: t | CLASS: c | EXAM: e");
}

TEST(GroupingRules, AcademicYearsAndTerms) {
  // Pinning the zone is enough, as this grouping never reads the current time.
  ZonePin zone("Europe/London");
  // Designated initialisers must follow the declaration order of the fields, which is why endDate
  // stands before startDate.
  AcademicYearModel year{.id = "y1", .endDate = "2025-06-30", .startDate = "2024-09-01"};
  AcademicYearModel termRaw{.id = "t1", .endDate = "2024-12-20", .startDate = "2024-09-02"};
  AcademicYearModel orphanRaw{.id = "t2", .endDate = "2026-03-20", .startDate = "2026-01-05"};
  // Year y9 is deliberately not put in the list, so its term t2 has to fall back to its own range
  // as label.
  AcademicYearModel orphanYear{.id = "y9"};
  std::vector<AcademicYearOrTerm> list{year, TermModel::fromAccYearModel(termRaw, year),
                                       TermModel::fromAccYearModel(orphanRaw, orphanYear)};
  auto groups = getGroupedAcademicYears(list);
  // ASSERT stops the test here on a wrong size, before the indexing below could go out of bounds.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, "September 2024 - June 2025");
  EXPECT_EQ(groups[0].second.size(), 2u);
  EXPECT_EQ(groups[1].first, "January 2026 - March 2026");
}

}  // namespace
}  // namespace activity_model_extension_test
}  // namespace plannora
