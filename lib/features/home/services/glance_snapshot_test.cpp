// The today-glance document: exact JSON for today and the next day, the after-last-class
// column and the hiding of past events.
#include "lib/features/home/services/glance_snapshot.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/core/fixed_now_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace glance_snapshot_test {
namespace {

using namespace testing;

// Fixes the time format, so that the expected labels such as "11:00" hold whatever the default
// setting is.
WidgetSettingsModel twentyFourHours() {
  WidgetSettingsModel settings;
  settings.shared.timeFormat = "24h";
  return settings;
}

// Seen at 09:30, Math is on, Physics and Chess are ahead, and Art is left out because it is
// completed. Among the tasks, "Old" was due the day before, "Reading" has a day but no time, and
// "Lab report" falls within the Physics class, so it becomes that class's hand-in. The exam
// belongs to the next day.
std::vector<ScheduleItem> tuesday() {
  return {
      classAt({.id = "c1", .subject = "Math", .subjectId = "s-math", .color = "#4A7BF7",
               .start = "2026-03-10T09:00:00", .end = "2026-03-10T10:00:00", .room = "B12"}),
      classAt({.id = "c2", .subject = "Physics", .subjectId = "s-phys", .color = "#14B8A6",
               .start = "2026-03-10T11:00:00", .end = "2026-03-10T12:00:00", .room = "Lab"}),
      activityAt({.id = "a1", .subject = "Chess", .start = "2026-03-10T15:00:00", .end = "2026-03-10T16:00:00"}),
      classAt({.id = "c3", .subject = "Art", .subjectId = "s-art", .start = "2026-03-10T13:00:00",
               .end = "2026-03-10T14:00:00", .completed = true}),
      taskDue({.id = "t1", .title = "Worksheet", .subject = "Math", .subjectId = "s-math", .color = "#4A7BF7",
               .due = "2026-03-10T17:00:00", .percentage = 0.4}),
      taskDue({.id = "t2", .title = "Reading", .due = "2026-03-10T00:00:00", .hasTime = false}),
      taskDue({.id = "t3", .title = "Old", .due = "2026-03-09T10:00:00"}),
      taskDue({.id = "t4", .title = "Lab report", .subject = "Physics", .subjectId = "s-phys", .color = "#14B8A6",
               .due = "2026-03-10T11:30:00"}),
      examAt({.id = "e1", .subject = "Biology", .subjectId = "s-bio", .start = "2026-03-11T09:00:00",
              .end = "2026-03-11T10:00:00", .room = "Hall"}),
  };
}

// Builds the expected text of one line in the exact key order of GlanceItem::toJson. The values
// are pasted in without escaping, so they must not contain quotes or backslashes.
std::string item(const std::string& id, const std::string& time, const std::string& name, const std::string& colour,
                 bool isNow, const std::string& pill, const std::string& sub, const std::string& danger = "") {
  return R"({"id":")" + id + R"(","timeLabel":")" + time + R"(","subjectName":")" + name + R"(","subjectColorHex":")" +
         colour + R"(","isNow":)" + (isNow ? "true" : "false") + R"(,"pillText":")" + pill + R"(","subText":")" + sub +
         R"(","subDangerText":")" + danger + R"("})";
}

// Does the same for a column, again in toJson's key order and without escaping.
std::string column(const std::string& id, const std::string& label, const std::string& value, const std::string& sub,
                   bool danger) {
  return R"({"id":")" + id + R"(","label":")" + label + R"(","value":")" + value + R"(","sub":")" + sub +
         R"(","subIsDanger":)" + (danger ? "true" : "false") + "}";
}

TEST(GlanceSnapshot, TodayDocumentWithEveryKeyInOrder) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 30);
  // The large list has six candidates: c1 at 09:00, c2 at 11:00, t4 at 11:30, a1 at 15:00, t1 at
  // 17:00 and the day-only t2 at 23:59:59. Five fit, so t2 is left to largeMoreCount 1. The
  // compact list has exactly three sessions and so nothing more. Three tasks are due today, and
  // the one from the day before is the "1 overdue".
  const auto glance = buildGlanceSnapshot(tuesday(), twentyFourHours());
  EXPECT_EQ(json::encode(glance.toJson()),
            R"({"items":[)" + item("c1", "Now", "Math", "#4A7BF7", true, "", "") + "," +
                item("c2", "11:00", "Physics", "#14B8A6", false, "", "") + "," +
                item("a1", "15:00", "Chess", "#8A6FE0", false, "", "") +
                R"(],"moreCount":0,"overdueCount":1,"columns":[)" + column("now", "NOW", "Math", "until 10:00", false) +
                "," + column("next", "NEXT", "Physics", "11:00 · Lab", false) + "," +
                column("due", "DUE", "3 tasks", "1 overdue", true) + R"(],"largeItems":[)" +
                item("c1", "Now", "Math", "#4A7BF7", true, "Now", "B12 · until 10:00") + "," +
                item("c2", "11:00", "Physics", "#14B8A6", false, "", "Lab · hand in Lab report") + "," +
                item("t4", "11:30", "Lab report", "#14B8A6", false, "", "Not started") + "," +
                item("a1", "15:00", "Chess", "#8A6FE0", false, "", "") + "," +
                item("t1", "17:00", "Worksheet", "#4A7BF7", false, "", "40% done") +
                R"(],"largeMoreCount":1,"footerNote":"Biology test Wednesday · 1 day to prepare",)"
                R"("pendingDeadlines":["2026-03-10T11:30:00.000","2026-03-10T17:00:00.000","2026-03-10T23:59:59.000"],)"
                R"("generatedAt":"2026-03-10T09:30:00.000","day":"2026-03-10"})");
}

TEST(GlanceSnapshot, NextDayDocumentSeesTodaysTasksAsOverdue) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 30);
  // Seen from midnight at the start of the 11th, the four tasks are past their deadlines, even the
  // day-only one that ended at 23:59:59. They count as overdue, none is due that day and no
  // deadline is pending. The exam turns from a footer note into the day's only session, and
  // generatedAt still shows the real clock.
  const auto glance = buildGlanceSnapshot(tuesday(), twentyFourHours(), widgetNextDayStart());
  EXPECT_EQ(json::encode(glance.toJson()),
            R"({"items":[)" + item("e1", "09:00", "Biology", "#78909C", false, "", "") +
                R"(],"moreCount":0,"overdueCount":4,"columns":[)" +
                column("now", "NOW", "No class", "next at 09:00", false) + "," +
                column("next", "NEXT", "Biology", "09:00 · Hall", false) + "," +
                column("due", "DUE", "0 tasks", "4 overdue", true) + R"(],"largeItems":[)" +
                item("e1", "09:00", "Biology", "#78909C", false, "", "Hall") +
                R"(],"largeMoreCount":0,"footerNote":"","pendingDeadlines":[],)"
                R"("generatedAt":"2026-03-10T09:30:00.000","day":"2026-03-11"})");
}

TEST(GlanceSnapshot, NextColumnAfterTheLastClass) {
  // At 18:00 no case has a session on or ahead today, which is what makes the next column use its
  // afterLastClass setting.
  FixedNow now("Europe/Berlin", 2026, 3, 10, 18, 0);
  const auto doneTask = taskDue({.id = "t", .title = "Essay", .due = "2026-03-10T20:00:00", .completed = true});
  const auto openTask = taskDue({.id = "u", .title = "Quiz", .due = "2026-03-10T21:00:00"});
  const auto morningClass = classAt({.id = "m", .subject = "Drama", .start = "2026-03-11T08:00:00",
                                     .end = "2026-03-11T09:00:00"});
  struct Case {
    const char* note;
    std::string afterLastClass;
    std::vector<ScheduleItem> entries;
    std::string value, sub;
  };
  // The first case has only a completed task and must read "All done"; the second adds an open
  // one, and just that one is counted. In the third, an open task due today must not show up, as
  // this setting looks only at tomorrow's classes. The last puts "tomorrow" before the time, so
  // that 08:00 is not taken for today.
  const Case cases[] = {
      {"tonight's tasks, all done", "show_tonights_tasks", {doneTask}, "All done", "Nothing left"},
      {"tonight's tasks, one open", "show_tonights_tasks", {doneTask, openTask}, "1 task", "due tonight"},
      {"tomorrow without a class", "show_tomorrow", {openTask}, "—", "Nothing left"},
      {"tomorrow's first class", "show_tomorrow", {morningClass}, "Drama", "tomorrow 08:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetSettingsModel settings = twentyFourHours();
    settings.todayGlance.afterLastClass = c.afterLastClass;
    const auto glance = buildGlanceSnapshot(c.entries, settings);
    // Stops here if a column is missing, since the lines below index into the list.
    ASSERT_EQ(glance.columns.size(), 3u);
    EXPECT_EQ(glance.columns[1].value, c.value);
    EXPECT_EQ(glance.columns[1].sub, c.sub);
    // The now column looks at this day alone: it stays "Free" with an empty line even when there
    // is a class tomorrow morning.
    EXPECT_EQ(glance.columns[0].value, "Free");
    EXPECT_EQ(glance.columns[0].sub, "");
  }
}

TEST(GlanceSnapshot, HidingPastEventsKeepsTasksAndCompactListFallsBackToTasksByDeadline) {
  // At 14:00 the class from 08:00 to 09:00 is over and no session is on, so now itself is the
  // limit for past events.
  FixedNow now("Europe/Berlin", 2026, 3, 10, 14, 0);
  // The later task is listed first, so the expected order "early", "late" can only come from
  // sorting by deadline. Quiz is at 100 percent but not marked completed: it stays in the lists
  // and reads "Done", because only the completed flag removes a task.
  const std::vector<ScheduleItem> entries = {
      classAt({.id = "morning", .subject = "Math", .start = "2026-03-10T08:00:00", .end = "2026-03-10T09:00:00"}),
      taskDue({.id = "late", .title = "Essay", .due = "2026-03-10T20:00:00"}),
      taskDue({.id = "early", .title = "Quiz", .due = "2026-03-10T16:00:00", .percentage = 1.0}),
  };
  WidgetSettingsModel settings = twentyFourHours();
  // The settings are left as they are here, so this also relies on hidePastEvents being on by
  // default.
  const auto hidden = buildGlanceSnapshot(entries, settings);
  std::vector<std::string> large, compact;
  for (const auto& i : hidden.largeItems) large.push_back(i.id);
  for (const auto& i : hidden.items) compact.push_back(i.id);
  EXPECT_EQ(large, (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(compact, (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(hidden.largeItems[0].subText, "Done");

  // With hiding off, the 08:00 class returns and, by start time, comes ahead of both tasks.
  settings.todayGlance.hidePastEvents = false;
  EXPECT_EQ(buildGlanceSnapshot(entries, settings).largeItems.front().id, "morning");

  // An exam two days ahead would normally give a footer note; switching exams off has to silence
  // that too, not just the list. The items are empty either way, as the exam is not today.
  settings.todayGlance.includeExams = false;
  const auto withExam = buildGlanceSnapshot(
      {examAt({.id = "x", .subject = "Bio", .start = "2026-03-12T09:00:00", .end = "2026-03-12T10:00:00"})}, settings);
  EXPECT_EQ(withExam.footerNote, "");
  EXPECT_TRUE(withExam.items.empty());
}

}  // namespace
}  // namespace glance_snapshot_test
}  // namespace plannora
