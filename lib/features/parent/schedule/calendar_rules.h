#pragma once
// The calendar rules the parent's day, week and month views share: when an entry starts and
// ends, which days it covers, whether a task is late, which entries of different students
// overlap, and how one student's column places overlapping blocks side by side in lanes.
//
// Entries are tied to students by id. Times are read as local time; `now` is clock()'s.
//
// Threading: pure functions (the overdue rule reads the clock).
//
//   auto lanes = layoutLanes(sortedColumn);   // id -> {lane, laneCount}
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/features/parent/schedule/schedule_event_data.h"
#include "platform/core/date_time.h"

namespace plannora {

// The start as local time; none when it does not parse.
std::optional<DateTime> eventStart(const ScheduleEventData& event);
// The local end when start and end parse and the end is after the start; else start plus 30
// minutes (now plus 30 minutes when the start does not parse).
DateTime eventEnd(const ScheduleEventData& event);
// None when the start does not parse. A holiday covers every local date from its start's date
// to the date of its end (a date counts while its midnight is not after the end); anything
// else only its start's date. Dates are local midnights.
std::optional<std::vector<DateTime>> eventDays(const ScheduleEventData& event);
// A task not completed whose start lies before now.
bool isOverdueTask(const ScheduleEventData& event);
// Ids of the entries that overlap (strictly) an entry of another student.
std::set<std::string> overlappingEventIds(const std::vector<ScheduleEventData>& events);

struct LanePlacement {
  int lane = 0;
  int laneCount = 1;
  bool operator==(const LanePlacement&) const = default;
};
// Lanes of one student's column, its entries sorted by start: entries that overlap form a
// cluster, each takes the lowest lane free at its start; all entries of a cluster share the
// cluster's lane count. Entries without a parseable start get no placement.
std::map<std::string, LanePlacement> layoutLanes(const std::vector<ScheduleEventData>& sortedByStart);

}  // namespace plannora
