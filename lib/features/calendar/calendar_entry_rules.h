#pragma once
// The rules that turn the server's occurrences into what the calendar draws: the date window
// asked for around a day, classes hidden on holidays, the display adjustments (late starts,
// zero-length and reversed entries), the class length and iCal events as entries.
//
// One week rule serves both the fetch window and the views: the week starts on the user's
// first day (Monday when unset) and is the latest such day on or before the date.
//
// Lifetime: free functions over values. Threading: any.
//
//   auto [start, end] = calendarFetchWindow(DateTime::local(2025, 3, 10), CalendarPageEnum::days, DayOfWeekEnum::none);
//   // 9 March 00:00:00 .. 11 March 23:59:59
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/model/enums/pomodoro_mode.h"
#include "lib/model/enums/rotation_schedule_type_enum.h"
#include "lib/model/records/ical_data.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

// The calendar's views (CalendarPageEnum: days, week, month) and their labels.
std::string_view calendarPageLabel(CalendarPageEnum view);

// The first and last day of the week holding `date`, at the time of day of `date`.
DateTime calendarWeekStart(const DateTime& date, DayOfWeekEnum firstDay);
// The weekday (1 = Monday .. 7 = Sunday) a week starts on.
int calendarFirstWeekday(DayOfWeekEnum firstDay);

// The local window [start 00:00:00, end 23:59:59] fetched around `date` for `view`.
std::pair<DateTime, DateTime> calendarFetchWindow(const DateTime& date, CalendarPageEnum view, DayOfWeekEnum firstDay);

// "2025-03-09T00:00:00.000": local, no zone designator, milliseconds included.
std::string calendarQueryText(const DateTime& value);

// Removes every class whose start day lies within a holiday of the same list (both ends
// included); everything else keeps its place.
std::vector<ScheduleItem> hideClassesOnHolidays(std::vector<ScheduleItem> items);

// The length of a class from its first rotation slot, its series' first rotation slot or its
// series' own times, in that order; none when no source has a positive length.
std::optional<Duration> classLength(const ScheduleItem& item);

// The entry as drawn: late starts moved before midnight, zero-length and reversed entries given
// a length. Holidays are returned unchanged. None when the start or end does not parse.
std::optional<ScheduleItem> adjustForDisplay(const ScheduleItem& item);

// iCal events as entries of kind ICS (title and description in the meta data); events whose
// times do not parse are left out.
std::vector<ScheduleItem> iCalEventsAsEntries(const std::vector<ICalData>& events);

}  // namespace plannora
