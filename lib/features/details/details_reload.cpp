/*
 * Computes the date window for reloading an entry and finds that entry in the answer, returning a
 * pointer into the caller's vector.
 */
#include "lib/features/details/details_reload.h"

namespace plannora {

CalendarPageParam reloadWindow(const std::string& anchor, int daysBefore, int daysAfter) {
  const DateTime at = DateTime::tryParse(anchor).value_or(DateTime::now());
  return {.startDate = at.addDays(-daysBefore).toIso8601String(), .endDate = at.addDays(daysAfter).toIso8601String()};
}

const ScheduleItem* findOccurrence(const std::vector<ScheduleItem>& entries, const std::string& id,
                                   const std::string& matchId) {
  for (const ScheduleItem& entry : entries)
    if (entry.id == id) return &entry;
  // Runs only after the whole list had no matching id, so a late id match beats an earlier
  // schedule match.
  for (const ScheduleItem& entry : entries)
    if (entry.scheduleId == matchId) return &entry;
  return nullptr;
}

}  // namespace plannora
