#pragma once
// What the detail pages share when they reload their entry from the calendar: the request
// window around an anchor text and the search for the entry in the answer.
//
// Threading: any (reads clock() when the anchor does not parse).
#include <string>
#include <vector>

#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/model/records/schedule_item.h"

namespace plannora {

// anchor - daysBefore .. anchor + daysAfter as ISO-8601 texts, no child id. An anchor that does
// not parse counts as now.
CalendarPageParam reloadWindow(const std::string& anchor, int daysBefore, int daysAfter);

// The first entry whose id is `id`, else the first whose schedule id is `matchId`; null when
// neither is there.
const ScheduleItem* findOccurrence(const std::vector<ScheduleItem>& entries, const std::string& id,
                                   const std::string& matchId);

}  // namespace plannora
