#pragma once
// What the day grid draws, as plain rules: which entries go into the grid, the block heights,
// the hour labels, the school-day band's label, the summary bar's parts and the overlap banner.
//
// Threading: pure functions.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/features/parent/schedule/schedule_event_data.h"

namespace plannora {

inline constexpr double kHourHeight = 100;     // design units per hour
inline constexpr double kMinBlockHeight = 50;  // 58 for an entry that overlaps another student's
inline constexpr double kMinOverlapBlockHeight = 58;
inline constexpr double kLaneGap = 3;

// Exams, activities and holidays; classes too while the Lessons switch is on. Tasks never.
std::vector<ScheduleEventData> gridEntries(const std::vector<ScheduleEventData>& events, bool lessonsOn);
// The grid column of one student: its classes, then the rest, sorted by start (none first).
std::vector<ScheduleEventData> studentColumn(const std::vector<ScheduleEventData>& grid, const std::string& studentId);
double blockTop(const ScheduleEventData& event);
double blockHeight(const ScheduleEventData& event, bool overlaps);
// "12am", "1am" .. "12pm", "1pm" .. "11pm".
std::string hourLabel(int hour);
// "9 to 3:15": the 12-hour hour, with the minutes only when they are not 0.
std::string schoolDayRange(const std::string& startsAt, const std::string& endsAt);
// "1 exam", "2 events", "3 tasks due", "1 overdue": the parts whose count is above 0.
std::vector<std::string> summaryParts(const std::vector<ScheduleEventData>& events);
// The same parts, each with the entry a tap on it jumps to: the earliest of the part by start
// (an entry without a start counts as the earliest of all).
struct SummaryJump {
  std::string text;
  ScheduleEventData target;
};
std::vector<SummaryJump> summaryJumps(const std::vector<ScheduleEventData>& events);
// "Ann's Maths and Ben's Swim, both at 9:00 AM. Show ›"; empty with fewer than two entries.
std::string overlapBannerText(const std::vector<ScheduleEventData>& overlapping);
// The trimmed name up to its first blank.
std::string firstNameOf(const std::string& name);

}  // namespace plannora
