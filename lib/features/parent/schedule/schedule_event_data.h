#pragma once
// ScheduleEventData: one drawable entry of the parent's schedule views (day grid, week rows,
// month grid), made from a day answer, a range answer or an iCal event; EventType, its kind;
// and the six student colour slots every parent screen draws a student in.
//
// An entry carries its student's id as well as the name: views tie entries to students by the
// id, since two students may share a name.
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"

namespace plannora {

enum class ScheduleViewMode { day, week, month };

enum class EventType { exam, xtra, task, activity, classSession, holiday };

// "EXAM" exam, "TASK" task, "XTRA"/"EXTRA" xtra, "CLASS" classSession, "HOLIDAY" holiday (any
// case); anything else activity.
EventType eventTypeOf(std::string_view entityType);

struct ScheduleEventSubtask {
  std::string id;
  std::string title;
  bool completed = false;
  bool operator==(const ScheduleEventSubtask&) const = default;
};

struct ScheduleEventData {
  std::string timeLabel;
  std::string title;
  std::string studentName;
  std::string studentId;
  std::string studentInitial;
  ui::Color avatarBackground;
  EventType kind = EventType::activity;
  std::string subjectName;
  int durationMinutes = 0;
  std::string start;
  std::string end;
  std::string location;
  bool completed = false;
  std::vector<ScheduleEventSubtask> subtasks;
  std::string roomTeacher;
  std::string todayTopic;
  std::string details;
  std::string activityType;
  std::string examScore;
  std::string examScoreType;
  std::string id;
  bool followUp = false;
  std::string note;
  std::string parentName;
  std::string parentEmail;
  bool operator==(const ScheduleEventData&) const = default;
};

}  // namespace plannora
