/*
 * Works out which days a calendar view shows, where a time falls on the grid and which days an
 * appointment covers. Range checks reduce dates to whole day numbers first, so a caller can
 * compute an appointment's span once and test it against many ranges with plain integers.
 */
#include "platform/ui/calendar_dates.h"

#include <algorithm>
#include <cstdint>

namespace plannora::ui::calendar {

int normalizedFirstDay(int firstDayOfWeek) {
  return firstDayOfWeek >= 1 && firstDayOfWeek <= 7 ? firstDayOfWeek : 7;
}

DateTime weekStart(DateTime date, int firstDayOfWeek) {
  DateTime day = date.dateOnly();
  // Adding 7 keeps the remainder from going negative. Wednesday (3) with Sunday first (7) gives 3
  // days back.
  int back = (day.weekday() - normalizedFirstDay(firstDayOfWeek) + 7) % 7;
  return day.addDays(-back);
}

std::vector<DateTime> visibleDates(CalendarView view, DateTime displayDate, int firstDayOfWeek) {
  DateTime day = displayDate.dateOnly();
  std::vector<DateTime> out;
  auto run = [&](DateTime from, int count) {
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.push_back(from.addDays(i));
  };
  switch (view) {
    case CalendarView::day:
      out.push_back(day);
      break;
    case CalendarView::week:
      run(weekStart(day, firstDayOfWeek), 7);
      break;
    case CalendarView::month:
      // Six weeks always suffice: at most 6 leading days plus 31 is 37 cells.
      run(weekStart(DateTime::local(day.year(), day.month(), 1), firstDayOfWeek), 42);
      break;
    case CalendarView::schedule:
      run(DateTime::local(day.year(), day.month(), 1), DateTime::daysInMonth(day.year(), day.month()));
      break;
  }
  return out;
}

DateTime movePeriod(CalendarView view, DateTime date, int periods) {
  switch (view) {
    case CalendarView::day:
      return date.addDays(periods);
    case CalendarView::week:
      return date.addDays(7 * periods);
    case CalendarView::month:
    case CalendarView::schedule: {
      // Step from the 1st, then clamp the day: 31 January plus one month becomes 1 February, then
      // the 28th. Moving the 31st directly would name a day February lacks.
      DateTime first = DateTime::local(date.year(), date.month(), 1).addMonths(periods);
      int day = std::min(date.day(), DateTime::daysInMonth(first.year(), first.month()));
      return DateTime::local(first.year(), first.month(), day, date.hour(), date.minute(), date.second());
    }
  }
  return date;
}

DateTime snapToInterval(DateTime time, int minutes) {
  if (minutes <= 0) return time;
  int since = time.hour() * 60 + time.minute();
  // Half a minute or more counts as the next minute.
  if (time.second() >= 30) ++since;
  // Adding half the interval makes the integer division round to nearest: 9:44 by 30 is (584 + 15)
  // / 30 = 19 steps, or 9:30.
  int snapped = (since + minutes / 2) / minutes * minutes;
  return DateTime::local(time.year(), time.month(), time.day(), snapped / 60, snapped % 60);
}

double gridOffsetFor(DateTime time, const TimeSlotViewSettings& s) {
  double minutes = (time.hour() - s.startHour) * 60.0 + time.minute();
  double perMinute = s.timeIntervalHeight / std::max(1, s.timeIntervalMinutes);
  double total = (s.endHour - s.startHour) * 60.0 * perMinute;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  return std::clamp(minutes * perMinute, 0.0, std::max(0.0, total));
}

bool sameDay(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

bool coversDay(const CalendarAppointment& a, const DateTime& day) {
  // An all-day appointment includes its end day.
  if (a.isAllDay) return !a.start.dateOnly().isAfter(day) && !a.end.dateOnly().isBefore(day);
  // The start day counts even for an appointment of zero length.
  if (sameDay(a.start, day)) return true;
  // The end must be strictly after midnight to reach into the day.
  return a.start.isBefore(day) && a.end.isAfter(day);
}

namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;

// The wall-clock time of `t` in its zone, as microseconds since 1970-01-01 00:00.
std::int64_t wallMicros(const DateTime& t) { return t.microsecondsSinceEpoch() + t.timeZoneOffset().count(); }

std::int64_t floorDay(std::int64_t wall) {
  // Rounds towards minus infinity: one microsecond before 1970 is day -1, where plain division
  // would give 0.
  return wall >= 0 ? wall / kMicrosPerDay : -((-wall + kMicrosPerDay - 1) / kMicrosPerDay);
}

}  // namespace

std::int64_t dayNumber(const DateTime& t) { return floorDay(wallMicros(t)); }

std::pair<std::int64_t, std::int64_t> dayNumbers(const CalendarAppointment& a) {
  const std::int64_t from = dayNumber(a.start);
  const std::int64_t endWall = wallMicros(a.end);
  std::int64_t to = floorDay(endWall);
  // A timed appointment ending at midnight does not reach into that day.
  if (!a.isAllDay && a.end.isAfter(a.start) && endWall == to * kMicrosPerDay) --to;
  // An end before the start still covers the start day.
  return {from, std::max(to, from)};
}

std::optional<std::pair<int, int>> coveredDays(std::pair<std::int64_t, std::int64_t> span, std::int64_t first, int count) {
  const std::int64_t from = span.first - first, to = span.second - first;
  // Both ends are inclusive. Days 5 to 20 seen from day 9 with count 3 become -4 to 11, clipped to
  // 0 and 2.
  if (to < 0 || from >= count) return std::nullopt;
  return std::pair{static_cast<int>(std::max<std::int64_t>(from, 0)), static_cast<int>(std::min<std::int64_t>(to, count - 1))};
}

std::optional<std::pair<int, int>> coveredDays(const CalendarAppointment& a, const DateTime& first, int count) {
  return coveredDays(dayNumbers(a), dayNumber(first), count);
}

}  // namespace plannora::ui::calendar
