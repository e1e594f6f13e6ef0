/*
 * Checks how glance documents are read from the store and turned into dated timeline entries. Most
 * timeline cases build a snapshot with withDeadlines, run it through relabelOverdue,
 * glanceEntriesForDay or glanceEntries, and compare entry dates and overdue counts. The reader
 * cases feed raw JSON to decodeGlanceSnapshot, or write documents through a Store's suite and read
 * them back through its reader. Expected times come from at(), which builds local times, so every
 * test runs in the fixture's pinned zone.
 */
#include "widgets/lessonwidgets/glance_data.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "platform/device/temp_data_dir.h"
#include "widgets/common/background_intent.h"
#include "widgets/common/strict_json.h"

namespace plannora::widgets {
namespace glance_data_test {
namespace {

// Members are built in this order and destroyed in reverse: the directory must exist before the
// suite opens in it and must outlast both suite and reader. The reader shares the suite's store,
// so a test writes with one and reads with the other.
struct Store {
  TempDataDir dir;
  std::shared_ptr<AppGroupStore> suite{AppGroupStore::open(dir.dataDir().appGroupDirectory(), kAppGroupId).value()};
  AppGroupReader reader{suite};
};

// The due column already reads "1 overdue" in danger, matching the default count, while the other
// column is plain. A relabel that touched the wrong column would show. An empty list still sets
// pendingDeadlines, which is not the same as leaving it out.
GlanceSnapshot withDeadlines(std::vector<std::string> deadlines, std::int64_t overdue = 1) {
  return {.overdueCount = overdue,
          .columns = {{.id = "now", .label = "NOW", .value = "Free", .sub = ""},
                      {.id = "due", .label = "DUE", .value = "2 tasks", .sub = "1 overdue", .subIsDanger = true}},
          .footerNote = "",
          .pendingDeadlines = std::move(deadlines)};
}

DateTime at(int h, int m = 0, int d = 10) { return DateTime::local(2025, 3, d, h, m); }

class GlanceData : public ::testing::Test {
  ZonePin zone_{"Europe/London"};
};

// Two of the three deadlines are readable and they are given out of order, so the entries fall at
// 13:00, 14:00 and 16:00. The count goes 1, 2, 3, and the unreadable text neither adds an entry
// nor spoils the others.
TEST_F(GlanceData, DeadlinesMoveTasksIntoOverdue) {
  const auto snapshot = withDeadlines({"2025-03-10T16:00:00.000", "2025-03-10T14:00:00.000", "garbage"});
  const auto entries = glanceEntriesForDay(snapshot, at(13), std::nullopt, {});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].date, at(13));
  EXPECT_EQ(entries[0].snapshot, snapshot);
  EXPECT_EQ(entries[1].date, at(14));
  EXPECT_EQ(entries[1].snapshot.overdueCount, 2);
  EXPECT_EQ(entries[1].snapshot.columns[1].sub, "2 overdue");
  EXPECT_TRUE(entries[1].snapshot.columns[1].subIsDanger);
  EXPECT_EQ(entries[1].snapshot.columns[0], snapshot.columns[0]);
  EXPECT_EQ(entries[2].snapshot.columns[1].sub, "3 overdue");
}

// A deadline equal to the start is already counted in the first entry (1 + 1 = 2) and gets no
// second entry with the same date.
TEST_F(GlanceData, DeadlineAtNowCountsInTheFirstEntry) {
  const auto entries = glanceEntriesForDay(withDeadlines({"2025-03-10T13:00:00"}), at(13), std::nullopt, {});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].snapshot.overdueCount, 2);
}

TEST_F(GlanceData, AtMostTwentyDeadlineEntries) {
  std::vector<std::string> many;
  // Deadlines run from 14:00 to 14:24. The start entry plus the first twenty make 21, so the last
  // entry is at 14:19 and the five later ones get none.
  for (int i = 0; i < 25; ++i) many.push_back(at(14, i).toIso8601String());
  const auto entries = glanceEntriesForDay(withDeadlines(many), at(13), std::nullopt, {});
  ASSERT_EQ(entries.size(), 21u);
  EXPECT_EQ(entries.back().date, at(14, 19));
}

TEST_F(GlanceData, NoDueColumnStillCounts) {
  auto snapshot = withDeadlines({"2025-03-10T14:00:00"}, 0);
  snapshot.columns.pop_back();
  const auto relabelled = relabelOverdue(snapshot, at(15));
  EXPECT_EQ(relabelled.overdueCount, 1);
  EXPECT_EQ(relabelled.columns, snapshot.columns);
}

TEST_F(GlanceData, NextDay) {
  const auto today = withDeadlines({"2025-03-10T23:30:00"});
  auto tomorrow = withDeadlines({"2025-03-11T09:00:00"}, 0);
  tomorrow.day = "2025-03-11";
  const std::pair next{tomorrow, at(0, 0, 11)};
  // Expected dates are 23:00, 23:30, midnight and 09:00. At midnight the count restarts from
  // tomorrow's own 0 and does not carry over today's 2.
  const auto lateEvening = glanceEntries(today, next, {}, at(23));
  ASSERT_EQ(lateEvening.size(), 4u);
  EXPECT_EQ(lateEvening[1].date, at(23, 30));
  EXPECT_EQ(lateEvening[2].date, at(0, 0, 11));
  EXPECT_EQ(lateEvening[2].snapshot.overdueCount, 0);
  EXPECT_EQ(lateEvening[3].date, at(9, 0, 11));
  // Once the next day has begun, today's snapshot gives no entry at all: only 00:30 and 09:00
  // remain.
  const auto afterMidnight = glanceEntries(today, next, {}, at(0, 30, 11));
  ASSERT_EQ(afterMidnight.size(), 2u);
  EXPECT_EQ(afterMidnight[0].snapshot.overdueCount, 0);
}

TEST_F(GlanceData, Readers) {
  const auto read = decodeGlanceSnapshot(
      R"({"items":[{"id":"a","subjectName":"Maths"}],"moreCount":0,"overdueCount":0,"columns":[],"largeItems":[],)"
      R"("footerNote":"","largeMoreCount":null,"generatedAt":"x"})");
  ASSERT_EQ(read.items.size(), 1u);
  EXPECT_EQ(read.items[0], (GlanceItem{.id = "a", .subjectName = "Maths"}));
  EXPECT_EQ(read.largeMoreCount, std::nullopt);
  // In order: a column without subIsDanger, no footerNote, a null count, a count given as text, an
  // item whose isNow is text, and no document at all.
  const char* unreadable[] = {
      R"({"items":[],"moreCount":0,"overdueCount":0,"columns":[{"id":"due","label":"DUE","value":"1","sub":""}],"largeItems":[],"footerNote":""})",
      R"({"items":[],"moreCount":0,"overdueCount":0,"columns":[],"largeItems":[]})",
      R"({"items":[],"moreCount":null,"overdueCount":0,"columns":[],"largeItems":[],"footerNote":""})",
      R"({"items":[],"moreCount":"2","overdueCount":0,"columns":[],"largeItems":[],"footerNote":""})",
      R"({"items":[{"isNow":"yes"}],"moreCount":0,"overdueCount":0,"columns":[],"largeItems":[],"footerNote":""})",
      "",
  };
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    EXPECT_THROW(decodeGlanceSnapshot(text), DocumentError);
  }
}

TEST_F(GlanceData, LoadersAndSettings) {
  Store s;
  EXPECT_EQ(loadGlanceSnapshot(s.reader), GlanceSnapshot{});
  ASSERT_TRUE(s.suite->setString("_theme", "dark"));
  // Before any widget settings were saved the app's theme counts.
  EXPECT_EQ(loadGlanceDisplaySettings(s.reader), (GlanceDisplaySettings{"system", "dark"}));
  EXPECT_EQ(resolveWidgetColorScheme(loadGlanceDisplaySettings(s.reader)), ColorScheme::dark);
  ASSERT_TRUE(s.suite->setString("_widgetSettingsJson", R"({"shared":{}})"));
  EXPECT_EQ(loadGlanceDisplaySettings(s.reader), (GlanceDisplaySettings{"system", "dark"}));
  EXPECT_EQ(resolveWidgetColorScheme(loadGlanceDisplaySettings(s.reader)), ColorScheme::dark);
  // A saved appearance wins over the app theme, which is still dark here.
  ASSERT_TRUE(s.suite->setString("_widgetSettingsJson", R"({"shared":{"appearance":"light"}})"));
  EXPECT_EQ(resolveWidgetColorScheme(loadGlanceDisplaySettings(s.reader)), ColorScheme::light);
  ASSERT_TRUE(s.suite->setString("_widgetSettingsJson", "{}"));
  EXPECT_EQ(loadGlanceDisplaySettings(s.reader), (GlanceDisplaySettings{"system", "dark"}));
  ASSERT_TRUE(s.suite->setString("_theme", "light"));
  EXPECT_EQ(resolveWidgetColorScheme(loadGlanceDisplaySettings(s.reader)), ColorScheme::light);

  for (const char* day : {"", "11 March", "2025-3-11"}) {
    SCOPED_TRACE(day);
    auto next = withDeadlines({});
    next.day = day;
    ASSERT_TRUE(s.suite->setString("_glanceSnapshotNextDayJson", boost::json::serialize(next.toJson())));
    EXPECT_EQ(loadGlanceNextDay(s.reader), std::nullopt);
  }
  auto next = withDeadlines({});
  ASSERT_TRUE(s.suite->setString("_glanceSnapshotNextDayJson", boost::json::serialize(next.toJson())));
  EXPECT_EQ(loadGlanceNextDay(s.reader), std::nullopt);
  next.day = "2025-03-11";
  ASSERT_TRUE(s.suite->setString("_glanceSnapshotNextDayJson", boost::json::serialize(next.toJson())));
  // Stops the test before the next line would dereference an empty optional.
  ASSERT_TRUE(loadGlanceNextDay(s.reader));
  EXPECT_EQ(loadGlanceNextDay(s.reader)->second, at(0, 0, 11));
}

}  // namespace
}  // namespace glance_data_test
}  // namespace plannora::widgets
