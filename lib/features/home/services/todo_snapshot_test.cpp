// The to-do document: exact JSON for today and the next day, and the list settings.
#include "lib/features/home/services/todo_snapshot.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/core/fixed_now_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace todo_snapshot_test {
namespace {

using namespace testing;

// Sets an explicit "24h" in place of the default "device_24h", so expected texts such as "15:00"
// are tied to a pattern the test chooses.
WidgetSettingsModel twentyFourHours() {
  WidgetSettingsModel settings;
  settings.shared.timeFormat = "24h";
  return settings;
}

// Tuesday 10 March 2026.
std::vector<ScheduleItem> week() {
  // Covers each outcome: o1 to o3 are late, d1 to d3 fall on the day, m1 shares its subject with
  // exam e1 and gets a pill, and l1 is later in the week. x1 lies past the Monday 16 March limit
  // and n1 has no due date, so neither is counted. o1 stands before the older o2 so that the
  // expected order proves the sort.
  return {
      taskDue({.id = "o1", .title = "Old essay", .due = "2026-03-08T10:00:00"}),
      taskDue({.id = "o2", .title = "Ancient", .due = "2026-03-01T10:00:00"}),
      taskDue({.id = "o3", .title = "Yday", .due = "2026-03-09T00:00:00", .hasTime = false}),
      taskDue({.id = "d1", .title = "Math sheet", .subjectId = "s-math", .color = "#4A7BF7", .due = "2026-03-10T15:00:00"}),
      taskDue({.id = "d2", .title = "Done one", .due = "2026-03-10T12:00:00", .completed = true}),
      taskDue({.id = "d3", .title = "Reading", .due = "2026-03-10T00:00:00", .hasTime = false}),
      taskDue({.id = "m1", .title = "Revise bio", .subjectId = "s-bio", .color = "#23B27E", .due = "2026-03-11T18:00:00"}),
      examAt({.id = "e1", .subject = "Biology", .subjectId = "s-bio", .start = "2026-03-12T09:00:00",
              .end = "2026-03-12T10:00:00"}),
      taskDue({.id = "l1", .title = "Project", .due = "2026-03-14T10:00:00"}),
      taskDue({.id = "x1", .title = "Beyond", .due = "2026-03-17T10:00:00"}),
      taskDue({.id = "n1", .title = "Someday", .due = ""}),
  };
}

std::string item(const std::string& id, const std::string& title, const std::string& colour, bool completed,
                 const std::string& text, const std::string& style) {
  return R"({"id":")" + id + R"(","title":")" + title + R"(","subjectColorHex":")" + colour + R"(","completed":)" +
         (completed ? "true" : "false") + R"(,"trailingText":")" + text + R"(","trailingStyle":")" + style + R"("})";
}

// Eight tasks count: three late, three today, one tomorrow and one later. One is done, giving 1/8
// = 0.125, and moreThisWeekCount is 8 - 3 = 5.
TEST(TodoSnapshot, TodayDocumentWithEveryKeyInOrder) {
  // Must exist before the build, since the default "as of" time and generatedAt both read the
  // current time.
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  const auto todo = buildTodoSnapshot(week(), twentyFourHours());
  // Expected twice: at midnight it is the earliest open task of the day, so it also fills
  // smallItems. It has no time, hence the empty text.
  const std::string reading = item("d3", "Reading", "#78909C", false, "", "time");
  EXPECT_EQ(json::encode(todo.toJson()),
            R"({"dueTodayCount":2,"overdueCount":3,"progress":0.125,"today":[)" +
                item("o2", "Ancient", "#78909C", false, "1 Mar", "overdue") + "," +
                item("o1", "Old essay", "#78909C", false, "Sunday", "overdue") + "," +
                item("o3", "Yday", "#78909C", false, "Yesterday", "overdue") + "," + reading + "," +
                item("d1", "Math sheet", "#4A7BF7", false, "15:00", "time") + "," +
                item("d2", "Done one", "#78909C", true, "Done", "done") + R"(],"tomorrow":[)" +
                item("m1", "Revise bio", "#23B27E", false, "Test Thu", "pill") +
                R"(],"laterThisWeekCount":1,"doneCount":1,"totalCount":8,"moreThisWeekCount":5,"smallItems":[)" +
                reading + R"(],"generatedAt":"2026-03-10T09:00:00.000","day":"2026-03-10"})");
}

// Same entries seen from Wednesday 11 March: m1 moves from tomorrow to today, and the three tasks
// of the 10th join the overdue ones. Totals stay at 8 and 1 because the week still ends on the
// same Sunday.
TEST(TodoSnapshot, NextDayDocumentMovesTodaysTasksToOverdue) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  const auto todo = buildTodoSnapshot(week(), twentyFourHours(), widgetNextDayStart());
  const std::string revise = item("m1", "Revise bio", "#23B27E", false, "Test Thu", "pill");
  // The overdue part is ordered by due time alone, so the finished d2 (12:00) sits between d3
  // (00:00) and d1 (15:00). It still reads "Done" and is left out of overdueCount, which is 5
  // although six rows are late. Only the label of o3 shifts among the older ones, from "Yesterday"
  // to "Monday".
  EXPECT_EQ(json::encode(todo.toJson()),
            R"({"dueTodayCount":1,"overdueCount":5,"progress":0.125,"today":[)" +
                item("o2", "Ancient", "#78909C", false, "1 Mar", "overdue") + "," +
                item("o1", "Old essay", "#78909C", false, "Sunday", "overdue") + "," +
                item("o3", "Yday", "#78909C", false, "Monday", "overdue") + "," +
                item("d3", "Reading", "#78909C", false, "Yesterday", "overdue") + "," +
                item("d2", "Done one", "#78909C", true, "Done", "done") + "," +
                item("d1", "Math sheet", "#4A7BF7", false, "Yesterday", "overdue") + "," + revise +
                R"(],"tomorrow":[],"laterThisWeekCount":1,"doneCount":1,"totalCount":8,"moreThisWeekCount":5,)"
                R"("smallItems":[)" +
                revise + R"(],"generatedAt":"2026-03-10T09:00:00.000","day":"2026-03-11"})");
}

// Each row changes one list setting, or only the day, and checks which ids land in which list
// along with the two counts.
TEST(TodoSnapshot, ListSettingsChooseWhatIsCounted) {
  struct Case {
    const char* note;
    int day;  // of March 2026, at 09:00
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*configure)(TodoListWidgetModel&);
    std::vector<ScheduleItem> entries;
    std::vector<std::string> today, tomorrow;
    int total, overdue;
  };
  // The id doubles as the title, so a row needs only an id, a due time and, for the sorting case,
  // a subject.
  const auto task = [](std::string id, std::string due, std::string subject = "") {
    return taskDue({.id = id, .title = id, .subject = subject, .due = due});
  };
  // A few rows depend on exact boundaries. On Sunday the 15th the week's limit is Monday 00:00, so
  // "b" at Monday 10:00 drops out. Without a horizon, "c" in May counts towards the total of 3 but
  // appears in neither list. In the subject row, a case-sensitive comparison would put "Chemistry"
  // ahead of "biology"; ignoring case, c1 at 10:00 precedes c2 at 11:00.
  const Case cases[] = {
      {"due today leaves tomorrow's task out of every count", 10, [](TodoListWidgetModel& t) { t.showTasks = "due_today"; },
       {task("a", "2026-03-10T15:00:00"), task("b", "2026-03-11T10:00:00")}, {"a"}, {}, 1, 0},
      {"on a Sunday the week ends that night: nothing for Monday", 15, [](TodoListWidgetModel&) {},
       {task("a", "2026-03-15T15:00:00"), task("b", "2026-03-16T10:00:00")}, {"a"}, {}, 1, 0},
      {"all upcoming has no horizon", 15, [](TodoListWidgetModel& t) { t.showTasks = "all_upcoming"; },
       {task("a", "2026-03-15T15:00:00"), task("b", "2026-03-16T10:00:00"), task("c", "2026-05-01T10:00:00")},
       {"a"}, {"b"}, 3, 0},
      {"overdue tasks left out", 10, [](TodoListWidgetModel& t) { t.includeOverdue = false; },
       {task("late", "2026-03-09T15:00:00"), task("a", "2026-03-10T15:00:00")}, {"a"}, {}, 1, 0},
      {"overdue only", 10, [](TodoListWidgetModel& t) { t.overdueOnly = true; },
       {task("late", "2026-03-09T15:00:00"), task("a", "2026-03-10T15:00:00"), task("b", "2026-03-11T10:00:00")},
       {"late"}, {}, 1, 1},
      {"completed tasks left out", 10, [](TodoListWidgetModel& t) { t.includeCompleted = false; },
       {taskDue({.id = "done", .due = "2026-03-10T08:00:00", .completed = true}), task("a", "2026-03-10T15:00:00")},
       {"a"}, {}, 1, 0},
      {"by subject, ignoring case, then by due", 10, [](TodoListWidgetModel& t) { t.sortBy = "subject"; },
       {task("c2", "2026-03-10T11:00:00", "Chemistry"), task("b", "2026-03-10T16:00:00", "biology"),
        task("c1", "2026-03-10T10:00:00", "chemistry")},
       {"b", "c1", "c2"}, {}, 3, 0},
  };
  for (const auto& c : cases) {
    // Adds the row's note to any failure message, since all rows share the same assertions.
    SCOPED_TRACE(c.note);
    FixedNow now("Europe/Berlin", 2026, 3, c.day, 9, 0);
    // Fresh settings for each row keep one row's change from reaching the next.
    WidgetSettingsModel settings = twentyFourHours();
    c.configure(settings.todoList);
    const auto todo = buildTodoSnapshot(c.entries, settings);
    std::vector<std::string> today, tomorrow;
    for (const auto& i : todo.today) today.push_back(i.id);
    for (const auto& i : todo.tomorrow) tomorrow.push_back(i.id);
    EXPECT_EQ(today, c.today);
    EXPECT_EQ(tomorrow, c.tomorrow);
    EXPECT_EQ(todo.totalCount, c.total);
    EXPECT_EQ(todo.overdueCount, c.overdue);
  }
}

// Exercises the ways a read can fall back as a whole, then a partial document that must be
// accepted.
TEST(WidgetSettingsModel, UnreadableSettingsFallBackToTheDefaults) {
  EXPECT_EQ(loadWidgetSettings(std::nullopt), WidgetSettingsModel::initial);
  EXPECT_EQ(loadWidgetSettings(""), WidgetSettingsModel::initial);
  // Valid JSON, but an array rather than an object.
  EXPECT_EQ(loadWidgetSettings("[1]"), WidgetSettingsModel::initial);
  // A number where a string belongs makes the read throw, and a single such value discards the
  // whole document.
  EXPECT_EQ(loadWidgetSettings(R"({"shared":{"timeFormat":24}})"), WidgetSettingsModel::initial);
  const auto read = loadWidgetSettings(R"({"shared":{"timeFormat":"12h"},"todoList":null,"todayGlance":{"showRoom":false}})");
  EXPECT_EQ(read.shared.timeFormat, "12h");
  EXPECT_TRUE(read.shared.tintToSubjectColour);
  EXPECT_FALSE(read.todayGlance.showRoom);
  EXPECT_TRUE(read.todayGlance.hidePastEvents);
  EXPECT_EQ(read.todoList, TodoListWidgetModel{});
}

}  // namespace
}  // namespace todo_snapshot_test
}  // namespace plannora
