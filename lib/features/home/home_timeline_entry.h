#pragma once
// HomeTimelineEntry: one entry of today's timeline with its place on it. The rule
// (fromSchedule) sorts the entries by start (entries without a start last) and gives each a
// status:
//   completed  the entry is completed (even while its time runs);
//   onNow      start <= now < end (several may be on now at once);
//   upNext     the first upcoming entry with a start after now, only when nothing is on now;
//   upcoming   everything else: not started yet, no start, or ended without being completed
//              (isPast tells those apart).
// An end (or start) that does not parse counts as now, so such an entry is never on now.
//
// Lifetime: plain values. Threading: UI loop ("now" comes from clock(), read once per call).
//
//   auto timeline = HomeTimelineEntry::fromSchedule(todayEntries);
//   if (timeline.front().status == HomeTimelineStatus::onNow) ...
#include <vector>

#include "lib/model/records/schedule_item.h"

namespace plannora {

enum class HomeTimelineStatus { completed, onNow, upNext, upcoming };

struct HomeTimelineEntry {
  ScheduleItem item;
  HomeTimelineStatus status = HomeTimelineStatus::upcoming;

  static std::vector<HomeTimelineEntry> fromSchedule(const std::vector<ScheduleItem>& items);
  // Completed, or started and ended before now; never for an entry without a start.
  bool isPast() const;

  bool operator==(const HomeTimelineEntry&) const = default;
};

}  // namespace plannora
