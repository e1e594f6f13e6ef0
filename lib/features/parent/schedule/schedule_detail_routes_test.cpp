// Where an entry of the schedule leads and what its page gets: each kind its page and record
// (a task's status from its subtasks, an exam's score, an activity's type and logistics text),
// a holiday its schedule item with the student's id, a calendar-feed activity nothing.
#include "lib/features/parent/schedule/schedule_detail_routes.h"

#include <gtest/gtest.h>

#include "lib/features/parent/details/entry_detail_records.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace schedule_detail_routes_test {
namespace {

// The same entry serves every kind, so differences between the records come from `kind` alone.
// Subtasks, score, note and the completed flag keep their defaults.
ScheduleEventData entry(EventType kind) {
  return {.title = "Thing", .studentName = "Ann Lee", .studentId = "s1", .kind = kind, .durationMinutes = 60,
          .start = "2025-03-10T09:00:00", .end = "2025-03-10T10:00:00", .id = "e1"};
}

TEST(ScheduleDetailRoute, EachKindOpensItsPageWithItsRecord) {
  // Pinned so that the expected times do not depend on the zone of the machine running the test.
  ZonePin zone("UTC");
  struct Case {
    const char* note;
    std::vector<bool> subtasks;
    bool completed;
    TaskDetailsStatus status;
  };
  // The rows cover each outcome of the status rule. In the last one the subtask is still open,
  // which shows that the task's own flag wins.
  const Case cases[] = {{"open, none done", {false, false}, false, TaskDetailsStatus::upcoming},
                        {"open, one done", {true, false}, false, TaskDetailsStatus::inProgress},
                        {"ticked off", {false}, true, TaskDetailsStatus::completed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ScheduleEventData task = entry(EventType::task);
    task.completed = c.completed;
    for (bool done : c.subtasks) task.subtasks.push_back({"id", "step", done});
    auto route = scheduleDetailRoute(task);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->location, "/parent-portal-schedule-screen/parent-portal-task-details-screen");
    // std::any_cast throws when the stored type differs, so the cast itself checks that the page
    // gets the right kind of record.
    const auto record = std::any_cast<TaskDetailsData>(route->extra);
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.dueLine, "Due Mon, 10 Mar · 9:00 AM");
    EXPECT_EQ(record.student.initials, "AL");
  }
  // This entry has no subtasks, so the hint appears, with "Ann" taken from "Ann Lee".
  EXPECT_EQ(std::any_cast<TaskDetailsData>(scheduleDetailRoute(entry(EventType::task))->extra).emptySubtasksText,
            "No subtasks added yet. Ann can break this down in their app.");

  const auto exam = std::any_cast<ExamDetailsData>(scheduleDetailRoute(entry(EventType::exam))->extra);
  // No score and not completed reads as upcoming.
  EXPECT_EQ(exam.status, ExamStatus::upcoming);
  EXPECT_EQ(exam.durationLine, "1 hour");
  EXPECT_EQ(exam.followUp.tagLabel, "Check in tonight");

  const auto activity = std::any_cast<XtraDetailsData>(scheduleDetailRoute(entry(EventType::xtra))->extra);
  EXPECT_EQ(activity.dateLine, "Mon, 10 Mar · 9:00 AM – 10:00 AM");
  EXPECT_EQ(activity.emptyLogisticsText,
            "No logistics added yet. Add reminders for yourself — drive times, what to pack, anything worth remembering.");

  auto holiday = scheduleDetailRoute(entry(EventType::holiday));
  ASSERT_TRUE(holiday);
  EXPECT_EQ(holiday->location, "/parent-portal-schedule-screen/holiday-details-screen");
  const auto args = std::any_cast<RouteArguments<ScheduleItem>>(holiday->extra);
  EXPECT_EQ(args.data.id, "e1");
  EXPECT_EQ(args.data.entityType, ScheduleItemType::holiday);
  EXPECT_EQ(args.data.metaData.name, "Thing");
  // The cast succeeds only if the id was stored as a std::string, not as a character pointer.
  EXPECT_EQ(std::any_cast<std::string>(args.extra), "s1");

  // A feed activity gives no route at all, rather than one with an empty location.
  EXPECT_FALSE(scheduleDetailRoute(entry(EventType::activity)));
}

}  // namespace
}  // namespace schedule_detail_routes_test
}  // namespace plannora
