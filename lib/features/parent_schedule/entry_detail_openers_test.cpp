// What the schedule hands a detail page: the labels, the exam's score parts and status, the
// task's status and empty-subtasks text, and the route of each kind.
#include "lib/features/parent_schedule/entry_detail_openers.h"

#include <gtest/gtest.h>

#include "lib/features/parent_details/entry_detail_routes.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace {

TEST(EntryDetailOpeners, Labels) {
  // Wall-clock labels are only comparable in a known zone, so the test pins one before making any
  // label.
  ZonePin zone("UTC");
  EXPECT_EQ(dateTimeLabel("2025-03-10T17:05:00"), "Mon, 10 Mar · 5:05 PM");
  EXPECT_EQ(dateTimeLabel("2025-03-16T00:30:00"), "Sun, 16 Mar · 12:30 AM");
  // Text that doesn't parse gives an empty label, not an error.
  EXPECT_EQ(dateTimeLabel("not a date"), "");
  EXPECT_EQ(timeRangeLabel("2025-03-10T12:00:00", "2025-03-10T13:15:00"), "12:00 PM – 1:15 PM");
  EXPECT_EQ(timeRangeLabel("2025-03-10T09:00:00", ""), "9:00 AM");
  // A missing end leaves the start alone, but a missing start empties the label even when an end
  // is there.
  EXPECT_EQ(timeRangeLabel("", "2025-03-10T09:00:00"), "");
  struct Case {
    int minutes;
    const char* label;
  } durations[] = {{0, ""}, {-5, ""}, {45, "45 minutes"}, {60, "1 hour"}, {120, "2 hours"}, {90, "1 hr 30 min"}};
  for (const Case& c : durations) EXPECT_EQ(durationLabel(c.minutes), c.label) << c.minutes;
}

TEST(EntryDetailOpeners, ExamScores) {
  struct Case {
    const char* note;
    const char* score;
    const char* type;
    bool completed;
    ExamScoreParts want;
  } cases[] = {
      {"no score, not done", "", "number", false, {"", "", ExamStatus::upcoming}},
      {"no score, done", "", "number", true, {"", "", ExamStatus::submitted}},
      {"a number out of", "18 / 20", "number", true, {"18", "20", ExamStatus::graded}},
      {"two slashes stay whole", "1/2/3", "number", true, {"1/2/3", "", ExamStatus::graded}},
      {"a percent is never split", "9/10", "percent", false, {"9/10", "", ExamStatus::graded}},
  };
  // The completed flag only matters while the score is empty: it turns upcoming into submitted.
  // Any score counts as graded, even with the flag false, as in the percent row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(parseExamScore(c.score, c.type, c.completed), c.want);
  }
}

TEST(EntryDetailOpeners, TaskRecordAndRoutes) {
  ZonePin zone("UTC");
  ScheduleEventData task{.title = "Essay", .studentName = "Maya Lopez", .studentId = "s1", .studentInitial = "M",
                         .kind = EventType::task, .subjectName = "English", .start = "2025-03-10T17:00:00",
                         .id = "occ-1", .followUp = true, .note = "ask"};
  TaskDetailsData record = taskDetailsFrom(task);
  EXPECT_EQ(record.dueLine, "Due Mon, 10 Mar · 5:00 PM");
  EXPECT_EQ(record.status, TaskDetailsStatus::upcoming);
  EXPECT_EQ(record.emptySubtasksText, "No subtasks added yet. Maya can break this down in their app.");
  EXPECT_EQ(record.followUp, (DetailFollowUp{.isTagged = true, .note = "ask", .entryId = "occ-1"}));
  // One subtask of two ticked makes the task in progress, and having subtasks empties the
  // placeholder text.
  task.subtasks = {{"a", "Outline", true}, {"b", "Draft", false}};
  EXPECT_EQ(taskDetailsFrom(task).status, TaskDetailsStatus::inProgress);
  EXPECT_TRUE(taskDetailsFrom(task).emptySubtasksText.empty());
  // The task's own flag wins: it reads completed although "Draft" is still open.
  task.completed = true;
  EXPECT_EQ(taskDetailsFrom(task).status, TaskDetailsStatus::completed);
  task.studentName = "";
  // The placeholder only appears without subtasks, so they are cleared to reach the wording for a
  // student with no name.
  task.subtasks.clear();
  EXPECT_EQ(taskDetailsFrom(task).emptySubtasksText, "No subtasks added yet. Your student can break this down in their app.");

  EXPECT_EQ(detailRouteFor(task)->location, kTaskDetailsRoute);
  task.kind = EventType::holiday;
  // A holiday has no detail page, so there is no route to follow.
  EXPECT_FALSE(detailRouteFor(task));
  task.kind = EventType::xtra;
  task.activityType = "NONACADEMIC";
  const auto xtra = detailRouteFor(task);
  // Stops here when there is no route, since the next line dereferences it.
  ASSERT_TRUE(xtra);
  // any_cast throws if the record holds another type, so this checks the record's type along with
  // its text.
  EXPECT_EQ(std::any_cast<XtraDetailsData>(xtra->record).activityTypeLine, "Non-Academic");
}

}  // namespace
}  // namespace plannora
