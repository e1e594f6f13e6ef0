/*
 * Turns a tapped schedule entry into a page location and the record that page shows.
 * scheduleDetailRoute() switches on the entry's kind and fills the matching record, taking the
 * student and follow-up parts from shared helpers so that exam, activity, task and class pages get
 * them in the same form. A holiday instead becomes a schedule item. The record travels in a
 * std::any, so the receiving page must cast to exactly the type stored for its location; changing
 * one side alone breaks the cast.
 */
#include "lib/features/parent/schedule/schedule_detail_routes.h"

#include <algorithm>

#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/features/parent/details/entry_detail_cubits.h"
#include "lib/features/parent/details/entry_detail_labels.h"
#include "lib/features/parent/details/entry_detail_routes.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"

namespace plannora {

namespace {

DetailStudent studentOf(const ScheduleEventData& e) {
  return {.name = e.studentName, .initials = studentViewInitials(e.studentName), .color = e.avatarBackground};
}

DetailFollowUp followUpOf(const ScheduleEventData& e) {
  return {.isTagged = e.followUp, .tagLabel = "Check in tonight", .note = e.note, .entryId = e.id,
          .parentName = e.parentName, .parentEmail = e.parentEmail};
}

// The entry's own completed flag outranks its subtasks. Otherwise one ticked subtask is enough for
// inProgress, and even with all of them ticked the task stays there until it is completed itself.
// No subtasks means upcoming.
TaskDetailsStatus taskStatus(const ScheduleEventData& e) {
  if (e.completed) return TaskDetailsStatus::completed;
  const bool anyDone = std::any_of(e.subtasks.begin(), e.subtasks.end(), [](const ScheduleEventSubtask& s) { return s.completed; });
  return anyDone ? TaskDetailsStatus::inProgress : TaskDetailsStatus::upcoming;
}

}  // namespace

// The student's id goes in twice, as the item's userId and as the extra. The extra is a
// std::string and has to be read back as one.
RouteArguments<ScheduleItem> holidayScheduleItemFrom(const ScheduleEventData& e) {
  ScheduleItem item;
  item.id = e.id;
  item.startTime = e.start;
  item.endTime = e.end;
  item.userId = e.studentId;
  item.completed = e.completed;
  item.entityType = ScheduleItemType::holiday;
  item.metaData.name = e.title;
  // The holiday page reads the student's calendar with the student's id.
  return {.data = std::move(item), .extra = e.studentId};
}

std::optional<ScheduleDetailRoute> scheduleDetailRoute(const ScheduleEventData& e) {
  switch (e.kind) {
    case EventType::exam: {
      // The status comes from the score text, its type and the completed flag together; `seen`
      // below is derived from it, so the two cannot disagree.
      const ExamScoreParts score = parseExamScore(e.examScore, e.examScoreType, e.completed);
      return ScheduleDetailRoute{kExamDetailsRoute,
                                 ExamDetailsData{.student = studentOf(e), .title = e.title, .subtitle = e.subjectName,
                                                 .dateLine = detailDateTimeLabel(e.start),
                                                 .durationLine = detailDurationLabel(e.durationMinutes),
                                                 .status = score.status, .seen = score.status != ExamStatus::upcoming,
                                                 .score = score.score, .scoreOutOf = score.outOf, .scoreType = e.examScoreType,
                                                 .followUp = followUpOf(e)}};
    }
    case EventType::xtra:
      return ScheduleDetailRoute{
          kXtraDetailsRoute,
          XtraDetailsData{.student = studentOf(e), .title = e.title,
                          .dateLine = detailActivityDateTimeLabel(e.start, e.end),
                          .activityTypeLine = activityTypeLabel(e.activityType), .placeLine = e.details,
                          .status = e.completed ? XtraDetailsStatus::completed : XtraDetailsStatus::upcoming,
                          .emptyLogisticsText = "No logistics added yet. Add reminders for yourself — drive times, what to "
                                                "pack, anything worth remembering.",
                          .followUp = followUpOf(e)}};
    case EventType::task: {
      // The label is tested as well as the start, so a start that yields no label leaves the line
      // empty instead of a bare "Due ".
      TaskDetailsData d{.student = studentOf(e), .title = e.title, .subtitle = e.subjectName,
                        .dueLine = e.start.empty() || detailDateTimeLabel(e.start).empty() ? "" : "Due " + detailDateTimeLabel(e.start),
                        .status = taskStatus(e), .followUp = followUpOf(e)};
      for (const auto& s : e.subtasks) d.subtasks.push_back({s.title, s.completed});
      // The hint is set only when there is nothing to list. "Ann Lee" gives "Ann can break this
      // down in their app."; without a first name it reads "Your student can".
      if (d.subtasks.empty()) {
        const std::string first = firstNameOf(e.studentName);
        d.emptySubtasksText = "No subtasks added yet. " + (first.empty() ? std::string("Your student can") : first + " can") +
                              " break this down in their app.";
      }
      return ScheduleDetailRoute{kTaskDetailsRoute, d};
    }
    case EventType::classSession:
      // The status is worked out from the start and end when the route is built, so it belongs to
      // the moment of the tap.
      return ScheduleDetailRoute{kClassDetailsRoute,
                                 ClassDetailsData{.student = studentOf(e), .title = e.title, .subtitle = e.subjectName,
                                                  .timeRange = detailTimeRange(e.start, e.end), .roomTeacher = e.roomTeacher,
                                                  .todayTopic = e.todayTopic, .status = classSessionStatusFor(e.start, e.end),
                                                  .followUp = followUpOf(e)}};
    case EventType::holiday:
      return ScheduleDetailRoute{"/parent-portal-schedule-screen/holiday-details-screen", holidayScheduleItemFrom(e)};
    // Leaves the switch for the empty result below, so callers must check the optional before they
    // navigate.
    case EventType::activity: break;
  }
  return std::nullopt;
}

}  // namespace plannora
