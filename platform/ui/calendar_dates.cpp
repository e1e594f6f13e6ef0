#include "platform/ui/calendar_dates.h"

#include <algorithm>
#include <cstdint>

namespace plannora::ui::calendar {

int normalizedFirstDay(int firstDayOfWeek) {
  return firstDayOfWeek >= 1 && firstDayOfWeek <= 7 ? firstDayOfWeek : 7;
}

DateTime weekStart(DateTime date, int firstDayOfWeek) {
  DateTime day = date.dateOnly();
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
  if (time.second() >= 30) ++since;
  int snapped = (since + minutes / 2) / minutes * minutes;
  return DateTime::local(time.year(), time.month(), time.day(), snapped / 60, snapped % 60);
}

double gridOffsetFor(DateTime time, const TimeSlotViewSettings& s) {
  double minutes = (time.hour() - s.startHour) * 60.0 + time.minute();
  double perMinute = s.timeIntervalHeight / std::max(1, s.timeIntervalMinutes);
  double total = (s.endHour - s.startHour) * 60.0 * perMinute;
  return std::clamp(minutes * perMinute, 0.0, std::max(0.0, total));
}

bool sameDay(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

bool coversDay(const CalendarAppointment& a, const DateTime& day) {
  if (a.isAllDay) return !a.start.dateOnly().isAfter(day) && !a.end.dateOnly().isBefore(day);
  if (sameDay(a.start, day)) return true;
  return a.start.isBefore(day) && a.end.isAfter(day);
}

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t civilDays(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t civilDays(const DateTime& t) { return civilDays(t.year(), t.month(), t.day()); }

}  // namespace

std::optional<std::pair<int, int>> coveredDays(const CalendarAppointment& a, const DateTime& first, int count) {
  const std::int64_t base = civilDays(first);
  std::int64_t from = civilDays(a.start) - base;
  std::int64_t to = civilDays(a.end) - base;
  if (!a.isAllDay) {
    // A timed appointment ending at midnight does not reach into that day.
    if (a.end.isAfter(a.start) && a.end.hour() == 0 && a.end.minute() == 0 && a.end.second() == 0 &&
        a.end.millisecond() == 0 && a.end.microsecond() == 0)
      --to;
  }
  to = std::max(to, from);
  if (to < 0 || from >= count) return std::nullopt;
  return std::pair{static_cast<int>(std::max<std::int64_t>(from, 0)), static_cast<int>(std::min<std::int64_t>(to, count - 1))};
}

}  // namespace plannora::ui::calendar
