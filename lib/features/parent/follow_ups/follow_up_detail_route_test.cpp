// Where a tap on a follow-up leads, and what the page is given: a table over the entry kinds,
// and the time and date labels.
#include "lib/features/parent/follow_ups/follow_up_detail_route.h"

#include <gtest/gtest.h>

#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/features/parent/details/entry_detail_routes.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace follow_up_detail_route_test {
namespace {

TEST(FollowUpDetailRoute, TimeAndDateLabels) {
  // The labels are in local time, so the zone is pinned; otherwise the expected hours would depend
  // on the machine running the test.
  ZonePin zone("UTC");
  // This and the next two cover the edges of the 12-hour clock: hour 0, noon and the last minute
  // of the day. Minute 5 also checks the two-digit padding.
  EXPECT_EQ(followUpTimeOfDay("2025-03-10T00:05:00"), "12:05 AM");
  EXPECT_EQ(followUpTimeOfDay("2025-03-10T12:00:00"), "12:00 PM");
  EXPECT_EQ(followUpTimeOfDay("2025-03-10T23:59:00"), "11:59 PM");
  EXPECT_EQ(followUpTimeOfDay("soon"), "");
  EXPECT_EQ(followUpDateLine("2025-03-10T17:00:00", "2025-03-10T18:30:00"), "Mon, Mar 10 · 5:00 PM – 6:30 PM");
  // A Sunday reads the last entry of the weekday table, and the empty end must leave no dash
  // behind.
  EXPECT_EQ(followUpDateLine("2025-03-16T09:00:00", ""), "Sun, Mar 16 · 9:00 AM");
  // A good end does not make up for a missing start.
  EXPECT_EQ(followUpDateLine("", "2025-03-16T09:00:00"), "");
}

// One row is reused throughout and only its kind changes, so a different result can only come from
// the kind.
TEST(FollowUpDetailRoute, EachKindOpensItsPageWithTheRowsRecord) {
  ZonePin zone("UTC");
  const StudentFollowUpsData maya{.studentId = "s1", .name = "Maya Lopez", .initials = "ML", .lightColor = ui::Color{0xFFE1F0FA}};
  FollowUpTask row{.title = "Algebra", .subjectName = "Maths", .dueLabel = "Today · 5:00 PM", .status = TaskStatus::inProgress,
                   .start = "2025-03-10T09:00:00", .end = "2025-03-10T10:00:00", .eventType = "NonAcademic",
                   .entryId = "e1", .followUp = true, .note = "ask", .parentName = "Ana"};
  // The mixed spellings check that case is ignored, and the empty kind checks the fallback to the
  // task page.
  struct Case {
    const char* kind;
    const char* location;
  } cases[] = {{"class", kFollowUpClassDetailsRoute}, {"EXAM", kFollowUpExamDetailsRoute}, {"Extra", kFollowUpXtraDetailsRoute},
               {"XTRA", kFollowUpXtraDetailsRoute}, {"TASK", kFollowUpTaskDetailsRoute}, {"", kFollowUpTaskDetailsRoute}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    row.entryKind = c.kind;
    EXPECT_EQ(followUpDetailRoute(row, maya).location, c.location);
  }
  row.entryKind = "CLASS";
  // any_cast by value throws when the record holds another type, so each of these casts also
  // checks that the record fits its page.
  const auto lesson = std::any_cast<ClassDetailsData>(followUpDetailRoute(row, maya).record);
  EXPECT_EQ(lesson.timeRange, "9:00 AM – 10:00 AM");
  EXPECT_EQ(lesson.followUp, (DetailFollowUp{.isTagged = true, .note = "ask", .entryId = "e1", .parentName = "Ana"}));
  EXPECT_EQ(lesson.student.initials, "ML");
  row.entryKind = "EXTRA";
  const auto club = std::any_cast<XtraDetailsData>(followUpDetailRoute(row, maya).record);
  // The row's "NonAcademic" must arrive as the readable label, not as the raw event type.
  EXPECT_EQ(club.activityTypeLine, "Non-Academic");
  EXPECT_EQ(club.dateLine, "Mon, Mar 10 · 9:00 AM – 10:00 AM");
  EXPECT_TRUE(club.logistics.empty());
  row.entryKind = "TASK";
  const auto essay = std::any_cast<TaskDetailsData>(followUpDetailRoute(row, maya).record);
  // The row is in progress, the one task status the route carries over.
  EXPECT_EQ(essay.status, TaskDetailsStatus::inProgress);
  // Only the first word of "Maya Lopez" belongs in the sentence.
  EXPECT_EQ(essay.emptySubtasksText, "No subtasks added yet. Maya can break this down in their app.");
}

}  // namespace
}  // namespace follow_up_detail_route_test
}  // namespace plannora
