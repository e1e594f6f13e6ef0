#pragma once
// CurrentClassSnapshot: the current-class widget's document for one day: the day's open
// classes, exams and activities by start time (each with the hand-in task of its subject due
// by its end), whether the day is a holiday or a weekend, a note on the next exam, the first
// session of the following day and the time pattern the widget prints times with.
//
// toJson writes every key, in the order of the fields, with null for an absent value.
// "generatedAt" is the moment of building (not the as-of moment).
//
// Lifetime: plain values. Threading: UI loop ("now" and the user's patterns).
//
//   auto today = buildCurrentClassSnapshot(items, "HH:mm", {.isHoliday = day.isHoliday});
//   auto tomorrow = buildCurrentClassSnapshot(items, "HH:mm", {.asOf = widgetNextDayStart()});
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

struct CurrentClassItem {
  std::string id;
  std::string subjectName;
  std::string subjectColorHex;
  std::string room;
  std::string teacher;
  bool isExam = false;
  std::string startTime;  // as the server sent it
  std::string endTime;
  std::optional<std::string> handInTitle;
  bool handInOverdue = false;

  boost::json::object toJson() const;
  bool operator==(const CurrentClassItem&) const = default;
};

struct CurrentClassSnapshot {
  std::vector<CurrentClassItem> items;
  bool isHoliday = false;
  bool isWeekend = false;
  std::string generatedAt;
  std::string day;
  std::optional<std::string> upcomingExamNote;
  std::optional<CurrentClassItem> nextDayFirst;
  std::string timePattern;

  boost::json::object toJson() const;
  bool operator==(const CurrentClassSnapshot&) const = default;
};

struct CurrentClassSnapshotOptions {
  std::optional<DateTime> asOf;  // now when absent
  bool isHoliday = false;
};

CurrentClassSnapshot buildCurrentClassSnapshot(const std::vector<ScheduleItem>& items, const std::string& timePattern,
                                               const CurrentClassSnapshotOptions& options = {});
// The open CLASS, EXAM and EXTRA entries of `dayItems` by start, each with its hand-in.
std::vector<CurrentClassItem> buildCurrentClassItems(const std::vector<ScheduleItem>& dayItems);
// "<subject> test <weekday> · <n> day(s) to prepare" for the first open exam after `now` that is
// not on now's day; none without one.
std::optional<std::string> buildUpcomingExamNote(const std::vector<ScheduleItem>& items, const DateTime& now);
// The first open session of the day after `now`'s day; none without one.
std::optional<CurrentClassItem> buildNextDayFirstClass(const std::vector<ScheduleItem>& items, const DateTime& now);

}  // namespace plannora
