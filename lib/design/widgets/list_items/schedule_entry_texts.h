#pragma once
// The clock- and progress-dependent texts of the schedule-entry rows, computed at build time:
//
//   examDueText      "Today 14.00", "Tomorrow 14.00", else "<date> 14.00" (the user's patterns)
//   taskDueText      "<date> <time>" when the task has a time of day, else ""
//   holidayCountdown "In 3 days" before the start, "2 days" while under way, "" after the end
//   taskProgressText " · Done", " · Assignment" (type, at 0 %) or " · 45%"
//   examProgressText " · B+ · 72%" (completed), " · 90 min" (open, 0 %), " · 45%"
//
// Whole days are counted on the calendar in the local zone (how many times the day can move
// forward before passing the other moment), so a daylight-saving change never drops a day.
//
// Threading: UI loop (the user's date and time patterns are read when formatting).
#include <string>

#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

std::string examDueText(const ScheduleItem& item, const DateTime& now);
std::string taskDueText(const ScheduleItem& item);
std::string holidayCountdown(const DateTime& start, const DateTime& end, const DateTime& now);
std::string taskProgressText(const ScheduleItem& item);
std::string examProgressText(const ScheduleItem& item);
// P of the progress texts: the percentage (0..1) as a whole percent.
int wholePercent(double percentage);
// Whole calendar days from `from` to `to` (0 when `to` is not after `from`).
int wholeDaysBetween(const DateTime& from, const DateTime& to);

}  // namespace plannora
