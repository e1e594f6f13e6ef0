/*
 * Works in two passes over a sorted copy of the input. The first pass judges each entry on its own
 * against one reading of the clock; the second can promote a single entry to upNext, which has to
 * wait until it is known that nothing is on now. isPast reads the clock again, so its answer can
 * change after the list was built.
 */
#include "lib/features/home/home_timeline_entry.h"

#include <algorithm>

#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {

std::vector<HomeTimelineEntry> HomeTimelineEntry::fromSchedule(const std::vector<ScheduleItem>& items) {
  const DateTime now = DateTime::now();
  std::vector<ScheduleItem> sorted = items;
  // Entries without a start go after every entry with one and keep their order among themselves.
  std::ranges::stable_sort(sorted, [](const ScheduleItem& a, const ScheduleItem& b) {
    if (a.startTime.empty() || b.startTime.empty()) return !a.startTime.empty() && b.startTime.empty();
    return parsedStartTime(a) < parsedStartTime(b);
  });

  std::vector<HomeTimelineEntry> entries;
  entries.reserve(sorted.size());
  bool anyOnNow = false;
  for (auto& item : sorted) {
    HomeTimelineStatus status = HomeTimelineStatus::upcoming;
    if (item.completed) {
      status = HomeTimelineStatus::completed;
    } else if (!item.startTime.empty()) {
      // Unparsable times read as the current moment (the clock does not move within this call).
      const DateTime start = parsedStartTime(item);
      const DateTime end = parsedEndTime(item);
      if (!start.isAfter(now) && end.isAfter(now)) status = HomeTimelineStatus::onNow;
    }
    anyOnNow = anyOnNow || status == HomeTimelineStatus::onNow;
    // The status is settled before the move, because item must not be read afterwards.
    entries.push_back({std::move(item), status});
  }
  if (!anyOnNow) {
    auto next = std::ranges::find_if(entries, [&](const HomeTimelineEntry& e) {
      // An entry that ended without being completed is upcoming too, so the start is compared
      // again: at 10:10 a 09:00 entry is skipped and a 10:30 one is picked.
      return e.status == HomeTimelineStatus::upcoming && !e.item.startTime.empty() && parsedStartTime(e.item).isAfter(now);
    });
    if (next != entries.end()) next->status = HomeTimelineStatus::upNext;
  }
  return entries;
}

bool HomeTimelineEntry::isPast() const {
  if (status == HomeTimelineStatus::completed) return true;
  if (item.startTime.empty()) return false;
  return parsedEndTime(item).isBefore(DateTime::now());
}

}  // namespace plannora
