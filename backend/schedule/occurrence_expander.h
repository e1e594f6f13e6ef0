#pragma once
// Occurrence expansion: turns one entry definition (a class, task, activity ...) into the
// dated occurrences a calendar shows. Pure: no database, no clock.
//
// Times are wall times (LocalDateTime) of the user's zone and every step is a calendar-day
// step, so a weekly 09:00 class is at 09:00 on both sides of a daylight-saving change.
// Rotations count from the academic year's start: lettered weeks by whole weeks (Monday
// based), lettered days by school days (the year's weekdays; holidays skipped when
// `bumpHolidays`).
#include "backend/schedule/local_date_time.h"

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plannora {

// One time slot of a weekly or rotational class.
struct TimeSlot {
  std::string type;               // "", "DAY_OF_WEEK", "ROTATION_DAY" or "WEEKA".."WEEKJ"
  std::vector<std::string> days;  // "MON".."SUN" and/or rotation letters "A".."J"
  std::optional<LocalDateTime> startTime, endTime;  // only the time of day is used
};

// The rotation set-up of the year the entry belongs to.
struct RotationSetup {
  std::string schedule;            // "FIXED", "WEEK_ROTATION", "DAY_ROTATION" or ""
  int numberOfWeeks = 1;           // week rotation length, 1..10
  std::string startWeek = "WEEKA";
  int numberOfDays = 1;            // day rotation length, 1..10
  std::string startDay = "A";
  std::vector<int> schoolDays;     // weekdays 1..7 on which the day rotation advances
  std::chrono::sys_days anchor{};  // the first day of the year
  std::set<std::chrono::sys_days> holidays;
  bool bumpHolidays = false;
};

struct RepeatRule {
  std::string type;  // "ONCE", "DAILY", "WEEKLY", "WEEKLY_V2", "MONTHLY", "ROTATIONAL"
  std::optional<LocalDateTime> start, end;         // first occurrence (times of day for repeats)
  std::optional<std::chrono::sys_days> rangeStart, rangeEnd;  // inclusive days
  std::vector<std::string> days;
  std::vector<TimeSlot> slots;
  std::string rotationType;  // "DAY_ROTATION" or "WEEK_ROTATION" (rotational classes)
  std::optional<int> monthDay;
  RotationSetup rotation;
};

struct Occurrence {
  LocalDateTime start, end;
  std::string letteredDay, letteredWeek;
  bool operator==(const Occurrence&) const = default;
};

inline constexpr std::size_t kMaxOccurrences = 1500;
inline constexpr int kDefaultRepeatDays = 366;

// Expands the rule; at most kMaxOccurrences results, in start order.
std::vector<Occurrence> expandOccurrences(const RepeatRule& rule);

// Rotation letter helpers ("A".."J" <-> 0..9, "WEEKA".."WEEKJ" <-> 0..9; -1 when unknown).
int rotationLetterIndex(const std::string& letter);
int weekLetterIndex(const std::string& week);

}  // namespace plannora
