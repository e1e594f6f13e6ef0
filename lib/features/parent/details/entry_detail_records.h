#pragma once
// The records a parent's entry detail pages show (class, exam, task, activity), built by the
// page's opener and handed over as the route's argument, and the result a page hands back when
// it closes (TaskDetailsResult: the follow-up tag and the note as the parent left them).
//
// Every record starts with the student (name, initials, colour), the entry's title and a
// subtitle, and ends with the follow-up part (tag, tag label, note, entry id and the parent who
// owns the marks). All texts are display-ready; an empty text is not shown.
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <vector>

#include "platform/ui/color.h"

namespace plannora {

enum class ClassSessionStatus { upcoming, now, completed };
enum class ExamStatus { upcoming, inProgress, submitted, graded, missed };
enum class TaskDetailsStatus { upcoming, inProgress, submitted, completed, missed };
enum class XtraDetailsStatus { upcoming, inProgress, completed, missed };
enum class LinkedItemType { exam, task };

struct LinkedClassItem {
  LinkedItemType type = LinkedItemType::task;
  std::string title, dateLabel, dateTime;
  bool operator==(const LinkedClassItem&) const = default;
};
struct RevisionTaskItem {
  std::string title;
  bool done = false;
  bool operator==(const RevisionTaskItem&) const = default;
};
struct TaskSubtaskItem {
  std::string title;
  bool done = false;
  bool operator==(const TaskSubtaskItem&) const = default;
};
struct LogisticsItem {
  std::string label, detail;
  bool ticked = false;
  LogisticsItem copyWith(bool isTicked) const { return {label, detail, isTicked}; }
  bool operator==(const LogisticsItem&) const = default;
};

// The parent's own part of a record.
struct DetailFollowUp {
  bool isTagged = false;
  std::string tagLabel = "Check in tonight";
  std::string note;
  std::string entryId;  // empty: nothing is sent or announced
  std::string parentName, parentEmail;
  bool operator==(const DetailFollowUp&) const = default;
};

struct DetailStudent {
  std::string name, initials;
  ui::Color color{0xFFC7D6EE};
  bool operator==(const DetailStudent&) const = default;
};

struct ClassDetailsData {
  DetailStudent student;
  std::string title, subtitle;
  std::string timeRange, roomTeacher, todayTopic;
  ClassSessionStatus status = ClassSessionStatus::upcoming;
  std::vector<LinkedClassItem> linkedItems;
  DetailFollowUp followUp;
  static ClassDetailsData sample();
  bool operator==(const ClassDetailsData&) const = default;
};

struct ExamDetailsData {
  DetailStudent student;
  std::string title, subtitle;
  std::string dateLine, durationLine;
  ExamStatus status = ExamStatus::upcoming;
  bool seen = false;
  std::string score, scoreOutOf, scoreType;
  std::vector<RevisionTaskItem> revisionTasks;
  DetailFollowUp followUp;
  // Done revision tasks over all of them, 0 when there are none; the label "33% done".
  double revisionProgress() const;
  std::string revisionProgressLabel() const;
  static ExamDetailsData sample();
  bool operator==(const ExamDetailsData&) const = default;
};

struct TaskDetailsData {
  DetailStudent student;
  std::string title, subtitle;
  std::string dueLine;
  TaskDetailsStatus status = TaskDetailsStatus::upcoming;
  bool seen = false;
  std::string emptySubtasksText;
  std::vector<TaskSubtaskItem> subtasks;
  DetailFollowUp followUp;
  double subtasksProgress() const;
  std::string subtasksProgressLabel() const;
  static TaskDetailsData sample();
  bool operator==(const TaskDetailsData&) const = default;
};

struct XtraDetailsData {
  DetailStudent student;
  std::string title, subtitle;
  std::string dateLine, activityTypeLine, placeLine;
  XtraDetailsStatus status = XtraDetailsStatus::upcoming;
  std::vector<LogisticsItem> logistics;
  std::string emptyLogisticsText;
  DetailFollowUp followUp;
  static XtraDetailsData sample();
  bool operator==(const XtraDetailsData&) const = default;
};

// What a detail page hands back to its opener.
struct TaskDetailsResult {
  bool isTagged = false;
  std::string noteText;
  bool operator==(const TaskDetailsResult&) const = default;
};

// "<n>% done" of a fraction (rounded, halves away from zero).
std::string progressLabel(double fraction);

}  // namespace plannora
