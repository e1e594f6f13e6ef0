#pragma once
// The fixed text rules of the dashboard's timeline and week-ahead rows: an entry's title, its
// time text, a remaining duration, the hero card's countdown and a day row's meta parts.
//
// Threading: UI loop (times print in the user's time pattern; "now" comes from clock()).
//
//   formatDashDuration(std::chrono::minutes(61));   // "1h 1m"
//   timelineTitle(classItem);                       // "Math: Algebra"
#include <chrono>
#include <string>
#include <vector>

#include "lib/features/home/home_timeline_entry.h"
#include "lib/model/records/schedule_item.h"

namespace plannora {

// CLASS and EXAM: the subject, and ": " + module when the module differs (ignoring case and
// surrounding spaces); TASK and ICS: the title; EXTRA and HOLIDAY: the name; others empty.
std::string timelineTitle(const ScheduleItem& item);
// "<start> - <end>" in the user's time pattern for a class, activity, exam or iCal entry of
// today; the entry's own time label otherwise (no start, another day, other kinds).
std::string timelineTime(const ScheduleItem& item);
// "59 min", "1h 0m", "2h 5m": whole hours, then the remaining whole minutes.
std::string formatDashDuration(std::chrono::microseconds duration);

struct HeroCountdown {
  double progress = 0;  // 0..1; only an entry on now has one
  std::string text;     // "45 min left", "Starts in 1h 5m"
  bool operator==(const HeroCountdown&) const = default;
};
// The countdown of an on-now or up-next entry.
HeroCountdown heroCountdown(const HomeTimelineEntry& entry);

// EXAM: [start – end, "<n> min" when it has a duration, room]; TASK: ["Due <start>" or "Due",
// subject]; others: [start – end, room, teacher]. Empty parts are kept (the meta line drops them).
std::vector<std::string> dayRowMeta(const ScheduleItem& item);

}  // namespace plannora
