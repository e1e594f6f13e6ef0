// The week-ahead sections: days kept even when empty, the filter, the order and the summary.
#include "lib/features/home/home_week_section.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/model/core/fixed_now_testing.h"

namespace plannora {
namespace home_week_section_test {
namespace {

using namespace testing;

// Built to trip each rule once. The two classes on the 11th are listed late first, the holiday is
// the only entry on the 12th and has to leave that day empty, the 15th has nothing at all, and the
// class without a start must not turn up on any day.
std::vector<ScheduleItem> week() {
  return {
      classAt({.id = "c-late", .subject = "Art", .start = "2026-03-11T14:00:00", .end = "2026-03-11T15:00:00"}),
      classAt({.id = "c-early", .subject = "Math", .start = "2026-03-11T08:00:00", .end = "2026-03-11T09:00:00"}),
      examAt({.id = "e", .subject = "Bio", .start = "2026-03-13T09:00:00", .end = "2026-03-13T10:00:00"}),
      taskDue({.id = "t", .title = "Essay", .due = "2026-03-13T18:00:00"}),
      activityAt({.id = "a", .subject = "Chess", .start = "2026-03-14T10:00:00", .end = "2026-03-14T11:00:00"}),
      session(ScheduleItemType::holiday, {.id = "h", .subject = "Break", .start = "2026-03-12T00:00:00", .end = "2026-03-12T23:59:00"}),
      classAt({.id = "no-start", .subject = "Art", .start = "", .end = ""}),
  };
}

// Reduces a section to the ids of each day, so that it can be compared with a literal. An empty
// day becomes an empty inner list and is not skipped, otherwise a lost day would go unnoticed.
std::vector<std::vector<std::string>> daysOf(const HomeWeekSection& section) {
  std::vector<std::vector<std::string>> days;
  for (const auto& day : section.days) {
    days.emplace_back();
    for (const auto& item : day.items) days.back().push_back(item.id);
  }
  return days;
}

// Builds the same five days with each filter in turn, so only the filter can change the result.
TEST(HomeWeekSection, OneGroupPerDayFilteredAndInOrder) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  struct Case {
    const char* note;
    DashboardScreenFiltersEnum filter;
    std::vector<std::vector<std::string>> days;  // 11th to 15th
  };
  const Case cases[] = {
      {"no filter: classes, exams, tasks and activities", DashboardScreenFiltersEnum::none,
       {{"c-early", "c-late"}, {}, {"e", "t"}, {"a"}, {}}},
      {"classes", DashboardScreenFiltersEnum::classes, {{"c-early", "c-late"}, {}, {}, {}, {}}},
      {"exams", DashboardScreenFiltersEnum::exams, {{}, {}, {"e"}, {}, {}}},
      {"tasks due", DashboardScreenFiltersEnum::taskDue, {{}, {}, {"t"}, {}, {}}},
      {"activities", DashboardScreenFiltersEnum::activities, {{}, {}, {}, {"a"}, {}}},
      {"iCal shows nothing of the week", DashboardScreenFiltersEnum::iCal, {{}, {}, {}, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Both ends belong to the range: the 11th to the 15th has to give five groups.
    const auto section = HomeWeekSection::build(DateTime::local(2026, 3, 11), DateTime::local(2026, 3, 15), c.filter, week());
    ASSERT_TRUE(section);
    EXPECT_EQ(daysOf(*section), c.days);
    // The first and last dates are checked on their own because daysOf drops them. The 15th has no
    // entries under any filter, so this also shows that a trailing empty day is kept.
    EXPECT_EQ(section->days.front().date, DateTime::local(2026, 3, 11));
    EXPECT_EQ(section->days.back().date, DateTime::local(2026, 3, 15));
  }
  // A range that runs backwards gives no section at all, which is different from a section without
  // entries.
  EXPECT_FALSE(HomeWeekSection::build(DateTime::local(2026, 3, 12), DateTime::local(2026, 3, 11), DashboardScreenFiltersEnum::none, week()));
}

// Covers singular and plural for each word, and the two ways the remaining entries are shown: as
// items when they stand alone, as a plus and a number behind exams or classes.
TEST(HomeWeekSection, SummaryCountsExamsClassesAndTheRest) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  // The three helpers set no end, since summary counts kinds and does not look at times. The start
  // is still needed, because build drops an entry without one.
  const auto cls = [](int n) { return classAt({.id = "c" + std::to_string(n), .start = "2026-03-11T08:00:00"}); };
  const auto exam = [](int n) { return examAt({.id = "e" + std::to_string(n), .start = "2026-03-11T09:00:00"}); };
  const auto task = [](int n) { return taskDue({.id = "t" + std::to_string(n), .due = "2026-03-11T10:00:00"}); };
  struct Case {
    const char* note;
    std::vector<ScheduleItem> items;
    std::string summary;
  };
  const Case cases[] = {
      {"nothing", {}, ""},
      {"one task", {task(1)}, "1 item"},
      {"three tasks", {task(1), task(2), task(3)}, "3 items"},
      {"one class", {cls(1)}, "1 class"},
      {"two exams, one class, three tasks", {exam(1), exam(2), cls(1), task(1), task(2), task(3)},
       "2 exams · 1 class +3"},
      {"one exam, two classes", {exam(1), cls(1), cls(2)}, "1 exam · 2 classes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // The same date at both ends gives a single day, so all entries of a case are counted from one
    // group.
    const auto section = HomeWeekSection::build(DateTime::local(2026, 3, 11), DateTime::local(2026, 3, 11), DashboardScreenFiltersEnum::none, c.items);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->summary(), c.summary);
  }
}

}  // namespace
}  // namespace home_week_section_test
}  // namespace plannora
