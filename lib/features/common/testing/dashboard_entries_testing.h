/*
 * Builds ScheduleItem records from small specs, so a test names the fields it cares about and
 * leaves the others at their defaults. Classes, exams and activities share one builder, which
 * decides by kind where the name goes. Tasks have their own, because one due time fills several
 * fields of the record.
 */
#pragma once
// Test helpers: calendar entries of each kind, built the way the backend sends them, for the
// dashboard's rules and snapshot builders.
#include <string>

#include "lib/model/records/schedule_item.h"

namespace plannora::testing {

struct SessionSpec {
  std::string id;
  std::string subject;    // subject name (metadata name for an activity)
  std::string subjectId;
  std::string color;      // "#RRGGBB" or empty
  std::string start, end;
  std::string room, teacher;
  bool completed = false;
};

inline ScheduleItem session(ScheduleItemType kind, const SessionSpec& s) {
  ScheduleItem item;
  item.id = s.id;
  item.entityType = kind;
  item.subjectId = s.subjectId;
  // The name's place depends on the kind. "Chess" as an activity gives an empty subject.name and
  // metaData.name "Chess"; a holiday carries it in both; a class or an exam has it in the subject
  // alone.
  item.subject.name = kind == ScheduleItemType::extras ? "" : s.subject;
  item.subject.color = s.color;
  if (kind == ScheduleItemType::extras || kind == ScheduleItemType::holiday) item.metaData.name = s.subject;
  item.startTime = s.start;
  item.endTime = s.end;
  item.metaData.room = s.room;
  item.metaData.teacher = s.teacher;
  item.completed = s.completed;
  return item;
}
inline ScheduleItem classAt(const SessionSpec& s) { return session(ScheduleItemType::subject, s); }
inline ScheduleItem examAt(const SessionSpec& s) { return session(ScheduleItemType::exam, s); }
inline ScheduleItem activityAt(const SessionSpec& s) { return session(ScheduleItemType::extras, s); }

struct TaskSpec {
  std::string id;
  std::string title;
  std::string subject;
  std::string subjectId;
  std::string color;
  std::string due;  // local ISO text
  bool hasTime = true;
  bool completed = false;
  bool overDue = false;
  bool pinned = false;
  double percentage = 0;
};

inline ScheduleItem taskDue(const TaskSpec& t) {
  ScheduleItem item;
  item.id = t.id;
  item.entityType = ScheduleItemType::task;
  item.metaData.title = t.title;
  item.subject.name = t.subject;
  item.subjectId = t.subjectId;
  item.subject.color = t.color;
  // A task takes no span of time: its due text is start, end and due date alike.
  item.startTime = t.due;
  item.endTime = t.due;
  item.dueDate = t.due;
  item.taskHasTime = t.hasTime;
  item.completed = t.completed;
  item.overDue = t.overDue;
  item.pinned = t.pinned;
  item.percentage = t.percentage;
  return item;
}

}  // namespace plannora::testing
