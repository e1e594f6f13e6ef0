// Date arithmetic of the calendar views: weeks by the first day of the week, the dates each
// view shows, moving by whole periods, snapping times to the grid's interval and the grid's
// scroll offset for a time of day. All of it uses calendar days in the local zone.
// Threading: any (pure functions).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/calendar_view.h"

namespace plannora::ui::calendar {

// 1 = Monday .. 7 = Sunday; 0 (and anything out of range) is taken as Sunday.
int normalizedFirstDay(int firstDayOfWeek);
// Midnight of the latest day on or before `date` that falls on the first day of the week.
DateTime weekStart(DateTime date, int firstDayOfWeek);
// The days a view shows for a display date, each at midnight: one day, seven days from the week
// start, six whole weeks around the month (month view), every day of the month (schedule).
std::vector<DateTime> visibleDates(CalendarView view, DateTime displayDate, int firstDayOfWeek);
// The display date `periods` periods later (a day, a week, a month); a month move keeps the
// day number where the month has it and takes the month's last day otherwise.
DateTime movePeriod(CalendarView view, DateTime date, int periods);
// The nearest multiple of `minutes` since midnight (minutes <= 0 leaves the time as it is).
DateTime snapToInterval(DateTime time, int minutes);
// Minutes since `startHour` of `time`'s day, as the time grid's scroll offset in units,
// clamped to the grid.
double gridOffsetFor(DateTime time, const TimeSlotViewSettings& settings);
bool sameDay(const DateTime& a, const DateTime& b);
// Whether the appointment covers any part of the day starting at `day` (midnight).
bool coversDay(const CalendarAppointment& a, const DateTime& day);
// The days (as indices into `count` consecutive days from `first`) the appointment covers, the
// same days coversDay() says; std::nullopt when it covers none of them.
std::optional<std::pair<int, int>> coveredDays(const CalendarAppointment& a, const DateTime& first, int count);
// The calendar day of `t` in its zone, as days since 1970-01-01 (one zone look-up).
std::int64_t dayNumber(const DateTime& t);
// The first and last day (dayNumber) the appointment covers; the last is never before the first.
std::pair<std::int64_t, std::int64_t> dayNumbers(const CalendarAppointment& a);
// coveredDays() from an appointment's dayNumbers() and the dayNumber of the first day shown.
std::optional<std::pair<int, int>> coveredDays(std::pair<std::int64_t, std::int64_t> span, std::int64_t first, int count);

}  // namespace plannora::ui::calendar
