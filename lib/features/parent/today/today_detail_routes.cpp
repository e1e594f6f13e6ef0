/*
 * Turns a tapped item into the location of a detail page and the record that page shows.
 * todayDetailRoute upper-cases the entity type and picks one of four record builders, which share
 * studentOf and followUpOf so that student and follow-up look alike on the four pages. The record
 * travels as std::any, so location and record type must stay paired: the receiver has to cast to
 * the exact type stored here. Nothing is kept between calls.
 */
#include "lib/features/parent/today/today_detail_routes.h"

#include <algorithm>
#include <cctype>

#include "lib/features/parent/details/entry_detail_cubits.h"
#include "lib/features/parent/details/entry_detail_labels.h"

namespace plannora {

namespace {

constexpr const char* kBase = "/parent-portal-today-screen/";

// Takes its own copy, so the item's type stays as it was. The cast to unsigned char matters
// because toupper is undefined for negative values other than EOF, which a plain char can hold for
// non-ASCII bytes.
std::string upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

DetailStudent studentOf(const NeedsYouItemData& item) {
  return {.name = item.studentName, .initials = item.initials, .color = item.avatarBackground};
}

DetailFollowUp followUpOf(const NeedsYouItemData& item) {
  return {.isTagged = item.followUp,
          .tagLabel = "Check in tonight",
          .note = item.note,
          .entryId = item.id,
          .parentName = item.parentName,
          .parentEmail = item.parentEmail};
}

// all_of is true for an empty list, so a completed task without subtasks is completed. A completed
// task with subtasks {done, open} is still in progress. An open task with subtasks is in progress
// even if none of them is done.
TaskDetailsStatus taskStatus(const NeedsYouItemData& item) {
  const bool allDone = std::all_of(item.subtasks.begin(), item.subtasks.end(),
                                   [](const NeedsYouSubtaskData& s) { return s.completed; });
  if (item.completed) return allDone ? TaskDetailsStatus::completed : TaskDetailsStatus::inProgress;
  return item.subtasks.empty() ? TaskDetailsStatus::upcoming : TaskDetailsStatus::inProgress;
}

TaskDetailsData taskRecord(const NeedsYouItemData& item) {
  TaskDetailsData d{.student = studentOf(item),
                    .title = item.title,
                    .subtitle = item.subjectName,
                    .dueLine = item.dueLabel,
                    .status = taskStatus(item),
                    .followUp = followUpOf(item)};
  for (const auto& s : item.subtasks) d.subtasks.push_back({s.title, s.completed});
  // The text is filled only for an empty list and otherwise stays empty. With no student name it
  // reads "Your student can break this down in their app."
  if (d.subtasks.empty())
    d.emptySubtasksText = "No subtasks added yet. " +
                          (item.studentName.empty() ? std::string("Your student can") : item.studentName + " can") +
                          " break this down in their app.";
  return d;
}

// The score is parsed once, so status, score and total agree: "18/20" of type "number" gives
// graded, "18" and "20". Seen is derived from that status, and a missing duration is passed on as
// 0.
ExamDetailsData examRecord(const NeedsYouItemData& item) {
  const ExamScoreParts score = parseExamScore(item.score, item.scoreType, item.completed);
  return {.student = studentOf(item),
          .title = item.title,
          .subtitle = item.subjectName,
          .dateLine = detailDateTimeLabel(item.start),
          .durationLine = detailDurationLabel(item.duration.value_or(0)),
          .status = score.status,
          .seen = score.status != ExamStatus::upcoming,
          .score = score.score,
          .scoreOutOf = score.outOf,
          .scoreType = item.scoreType,
          .followUp = followUpOf(item)};
}

// The completed flag alone decides the status; an activity whose end has passed stays upcoming
// until it is set.
XtraDetailsData xtraRecord(const NeedsYouItemData& item) {
  return {.student = studentOf(item),
          .title = item.title,
          .dateLine = detailActivityDateTimeLabel(item.start, item.end),
          .activityTypeLine = activityTypeLabel(item.eventType),
          .placeLine = item.details,
          .status = item.completed ? XtraDetailsStatus::completed : XtraDetailsStatus::upcoming,
          .emptyLogisticsText = "No logistics added yet.",
          .followUp = followUpOf(item)};
}

ClassDetailsData classRecord(const NeedsYouItemData& item) {
  return {.student = studentOf(item),
          .title = item.title,
          .subtitle = item.subjectName,
          .timeRange = detailTimeRange(item.start, item.end),
          .roomTeacher = item.locationLine,
          .todayTopic = item.description,
          .status = classSessionStatusFor(item.start, item.end),
          .followUp = followUpOf(item)};
}

}  // namespace

// Upper-casing makes "Exam" and "EXAM" the same kind. A type outside the list, the empty one
// included, gives nullopt, so callers must test the result before using it.
std::optional<TodayDetailRoute> todayDetailRoute(const NeedsYouItemData& item) {
  const std::string type = upper(item.entityType);
  const std::string base = kBase;
  if (type == "TASK") return TodayDetailRoute{base + "parent-portal-task-details-screen", taskRecord(item)};
  if (type == "EXAM") return TodayDetailRoute{base + "parent-portal-exam-details-screen", examRecord(item)};
  if (type == "EXTRA" || type == "XTRA")
    return TodayDetailRoute{base + "parent-portal-xtra-details-screen", xtraRecord(item)};
  if (type == "CLASS") return TodayDetailRoute{base + "parent-portal-class-details-screen", classRecord(item)};
  return std::nullopt;
}

}  // namespace plannora
