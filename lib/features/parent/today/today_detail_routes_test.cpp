// Where a "needs you" item leads, and the record its detail page gets: the page of its kind,
// a task's status from its own and its subtasks' completion, an exam's score and result, an
// activity's type, and nothing for other kinds.
#include "lib/features/parent/today/today_detail_routes.h"

#include <gtest/gtest.h>

#include "lib/features/parent/details/entry_detail_records.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace today_detail_routes_test {
namespace {

// A base item that the tests adjust. Its times carry no zone and lie 90 minutes apart, which the
// date and time labels further down rely on.
NeedsYouItemData item(std::string type) {
  return {.entityType = std::move(type), .studentName = "Ann", .start = "2025-03-10T09:00:00",
          .end = "2025-03-10T10:30:00", .id = "e1", .title = "Thing", .initials = "AN"};
}

TEST(TodayDetailRoute, TaskStatusFromItsSubtasks) {
  struct Case {
    const char* note;
    bool completed;
    std::vector<bool> subtasks;
    TaskDetailsStatus status;
  };
  // The rows cover the branches of the status rule: completed with no, all or some subtasks done,
  // and open with or without subtasks.
  const Case cases[] = {
      {"done, no subtasks", true, {}, TaskDetailsStatus::completed},
      {"done, all subtasks done", true, {true, true}, TaskDetailsStatus::completed},
      {"done, one subtask open", true, {true, false}, TaskDetailsStatus::inProgress},
      {"open with subtasks", false, {false}, TaskDetailsStatus::inProgress},
      {"open without subtasks", false, {}, TaskDetailsStatus::upcoming},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The lower-case type also proves that the kind is matched regardless of case, since the route
    // compares with "TASK".
    NeedsYouItemData task = item("task");
    task.completed = c.completed;
    for (bool done : c.subtasks) task.subtasks.push_back({"step", done});
    auto route = todayDetailRoute(task);
    // The route is optional, so this must hold before it is dereferenced below.
    ASSERT_TRUE(route);
    EXPECT_EQ(route->location, "/parent-portal-today-screen/parent-portal-task-details-screen");
    const auto record = std::any_cast<TaskDetailsData>(route->extra);
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.subtasks.size(), c.subtasks.size());
    // The placeholder text and the subtasks exclude each other: the text is empty exactly when
    // there is at least one subtask.
    EXPECT_EQ(record.emptySubtasksText.empty(), !c.subtasks.empty());
  }
  // An empty name must not leave a sentence starting with a blank, so the general wording takes
  // its place.
  NeedsYouItemData nameless = item("TASK");
  nameless.studentName = "";
  EXPECT_EQ(std::any_cast<TaskDetailsData>(todayDetailRoute(nameless)->extra).emptySubtasksText,
            "No subtasks added yet. Your student can break this down in their app.");
}

TEST(TodayDetailRoute, EachKindOpensItsPage) {
  // Pins the time zone for the whole test, so the expected clock times don't depend on the machine
  // that runs it.
  ZonePin zone("UTC");
  NeedsYouItemData exam = item("Exam");
  exam.score = "18/20";
  exam.scoreType = "number";
  // The duration line comes from this field and not from start and end: 90 minutes is one hour and
  // 30 minutes, hence "1 hr 30 min".
  exam.duration = 90;
  const auto examRecord = std::any_cast<ExamDetailsData>(todayDetailRoute(exam)->extra);
  EXPECT_EQ(examRecord.status, ExamStatus::graded);
  EXPECT_EQ(examRecord.score, "18");
  EXPECT_EQ(examRecord.scoreOutOf, "20");
  EXPECT_EQ(examRecord.dateLine, "Mon, 10 Mar · 9:00 AM");
  EXPECT_EQ(examRecord.durationLine, "1 hr 30 min");

  // Two spellings lead to the same page, and the second one is in lower case as well.
  for (const char* type : {"EXTRA", "xtra"}) {
    SCOPED_TRACE(type);
    NeedsYouItemData activity = item(type);
    activity.eventType = "nonacademic";
    auto route = todayDetailRoute(activity);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->location, "/parent-portal-today-screen/parent-portal-xtra-details-screen");
    const auto record = std::any_cast<XtraDetailsData>(route->extra);
    EXPECT_EQ(record.dateLine, "Mon, 10 Mar · 9:00 AM – 10:30 AM");
    EXPECT_EQ(record.activityTypeLine, "Non-Academic");
    EXPECT_EQ(record.emptyLogisticsText, "No logistics added yet.");
  }

  // Only the page and the time range are checked. The class status depends on the clock, so a
  // fixed expectation could change with the day the test runs.
  auto lesson = todayDetailRoute(item("CLASS"));
  ASSERT_TRUE(lesson);
  EXPECT_EQ(lesson->location, "/parent-portal-today-screen/parent-portal-class-details-screen");
  EXPECT_EQ(std::any_cast<ClassDetailsData>(lesson->extra).timeRange, "9:00 AM – 10:30 AM");

  // An unknown kind and an empty one both give no route, which callers read as a tap that leads
  // nowhere.
  EXPECT_FALSE(todayDetailRoute(item("HOLIDAY")));
  EXPECT_FALSE(todayDetailRoute(item("")));
}

}  // namespace
}  // namespace today_detail_routes_test
}  // namespace plannora
