/*
 * Works out which dates to request around a day and reworks schedule entries so that they can be
 * drawn. Entry times travel as strings; the functions parse them with tryParse when needed and
 * decide for themselves what an unreadable time means: the holiday filter keeps such a class,
 * while the display adjustment and the iCal conversion give no entry for it. classLength supplies
 * adjustForDisplay with a length when a class's own times yield none. No state is kept between
 * calls, so the functions can be called in any order.
 */
#include "lib/features/calendar/calendar_entry_rules.h"

#include <fmt/format.h>

#include "lib/model/rules/date_time_extensions.h"

namespace plannora {

namespace {

// Calendar-day key of a parsed value, read from its own fields (UTC values in UTC).
int dayKey(const DateTime& t) { return t.year() * 10000 + t.month() * 100 + t.day(); }

// Looks at the first slot alone: later slots are not tried even when the first lacks a time or is
// reversed. The length is strictly positive, so 09:00 to 10:30 gives 90 minutes and 09:00 to 09:00
// gives none.
std::optional<Duration> slotLength(const std::vector<RotationalDate>& slots) {
  if (slots.empty()) return std::nullopt;
  const auto& first = slots.front();
  if (!first.startTime || !first.endTime || !first.endTime->isAfter(*first.startTime)) return std::nullopt;
  return first.endTime->difference(*first.startTime);
}

// Converts to local time before reading the fields, so a UTC value is judged by the wall clock:
// 23:00Z is midnight in Berlin in winter.
bool atMidnight(const DateTime& t) {
  const DateTime local = t.toLocal();
  return local.hour() == 0 && local.minute() == 0 && local.second() == 0 && local.millisecond() == 0;
}

// A feed's all-day event comes as whole days, midnight to midnight (in the student's zone).
bool wholeDays(const DateTime& start, const DateTime& end) {
  // The strict isAfter keeps out an event that starts and ends at the same midnight; it counts as
  // a moment at 00:00, not as a whole day.
  return end.isAfter(start) && atMidnight(start) && atMidnight(end);
}

}  // namespace

std::string_view calendarPageLabel(CalendarPageEnum view) {
  switch (view) {
    case CalendarPageEnum::days: return "Days";
    case CalendarPageEnum::week: return "Week";
    case CalendarPageEnum::month: return "Month";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

int calendarFirstWeekday(DayOfWeekEnum firstDay) {
  // An unset first day counts as Monday. The + 1 relies on the enum's days running from Monday at
  // index 0, so that Sunday at index 6 gives 7.
  return firstDay == DayOfWeekEnum::none ? 1 : static_cast<int>(enumIndex(firstDay)) + 1;
}

DateTime calendarWeekStart(const DateTime& date, DayOfWeekEnum firstDay) { return firstDayOfWeek(date, firstDay); }

std::pair<DateTime, DateTime> calendarFetchWindow(const DateTime& date, CalendarPageEnum view, DayOfWeekEnum firstDay) {
  // The fields are taken as they stand, without a conversion to local time, so a UTC date counts
  // with its UTC calendar day.
  const int y = date.year(), m = date.month(), d = date.day();
  switch (view) {
    case CalendarPageEnum::days:
      // The day may run to 0 or past the month's end; DateTime::local carries it over, so 1 March
      // 2025 starts the window on 28 February. Stepping by calendar fields instead of 24 hours
      // keeps both ends on the intended clock time across a daylight saving change.
      return {DateTime::local(y, m, d - 1), DateTime::local(y, m, d + 1, 23, 59, 59)};
    case CalendarPageEnum::week: {
      // The time of day is dropped here, so the week's start is worked out from midnight.
      const DateTime first = calendarWeekStart(DateTime::local(y, m, d), firstDay);
      const DateTime last = first.addDays(6);
      // Covers the week plus one on either side. For 12 March 2025 with a Monday start the week is
      // 10 to 16 March and the window 3 to 23 March.
      return {DateTime::local(first.year(), first.month(), first.day() - 7),
              DateTime::local(last.year(), last.month(), last.day() + 7, 23, 59, 59)};
    }
    case CalendarPageEnum::month: {
      // The month's last day moved one month later by plain field arithmetic, so 31 January
      // ends on 3 March (2 March in a leap year).
      const int lastDay = DateTime::daysInMonth(y, m);
      // Month 0 and month 13 carry into the neighbouring year: a date in January 2025 starts the
      // window on 1 December 2024.
      return {DateTime::local(y, m - 1, 1), DateTime::local(y, m + 1, lastDay, 23, 59, 59)};
    }
  }
  return {date, date};
}

std::string calendarQueryText(const DateTime& value) {
  // The text names no zone, so the value must be local before its fields are written: 12:00Z on a
  // March day in Berlin becomes 13:00.
  const DateTime t = value.toLocal();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", t.year(), t.month(), t.day(), t.hour(), t.minute(),
                     t.second(), t.millisecond());
}

// Takes two passes, because a class may stand in the list before the holiday that hides it.
std::vector<ScheduleItem> hideClassesOnHolidays(std::vector<ScheduleItem> items) {
  std::vector<std::pair<int, int>> holidays;
  for (const auto& item : items) {
    if (item.entityType != ScheduleItemType::holiday) continue;
    const auto start = tryParse(item.startTime);
    const auto end = tryParse(item.endTime);
    // A holiday with one unreadable end is left out of the ranges and so hides nothing.
    if (start && end) holidays.emplace_back(dayKey(*start), dayKey(*end));
  }
  if (holidays.empty()) return items;
  std::erase_if(items, [&](const ScheduleItem& item) {
    if (item.entityType != ScheduleItemType::subject) return false;
    const auto start = tryParse(item.startTime);
    // Without a readable start there is no day to compare, so the class stays.
    if (!start) return false;
    const int day = dayKey(*start);
    // The keys order like dates, which makes a plain integer comparison enough: 20251225 lies
    // between 20251224 and 20251226. Only the class's start day is tested, so one that runs past
    // midnight into a holiday stays.
    for (auto [from, to] : holidays)
      if (day >= from && day <= to) return true;
    return false;
  });
  return items;
}

std::optional<Duration> classLength(const ScheduleItem& item) {
  // Each source is tried only when the one before gave no positive length, so a reversed own slot
  // falls through to the series.
  if (auto own = slotLength(item.rotationalDates)) return own;
  if (!item.userSchedule) return std::nullopt;
  const ScheduleItem& series = *item.userSchedule;
  if (auto slot = slotLength(series.rotationalDates)) return slot;
  if (series.startTime.empty() || series.endTime.empty()) return std::nullopt;
  const auto start = tryParse(series.startTime);
  const auto end = tryParse(series.endTime);
  if (!start || !end || !end->isAfter(*start)) return std::nullopt;
  return end->difference(*start);
}

std::optional<ScheduleItem> adjustForDisplay(const ScheduleItem& item) {
  // Must come before the parsing: a holiday keeps its strings exactly as sent, even when they
  // would not parse.
  if (item.entityType == ScheduleItemType::holiday) return item;
  const auto parsedStart = tryParse(item.startTime);
  const auto parsedEnd = tryParse(item.endTime);
  if (!parsedStart || !parsedEnd) return std::nullopt;
  DateTime start = *parsedStart, end = *parsedEnd;
  const bool isClass = item.entityType == ScheduleItemType::subject;
  const auto length = isClass ? classLength(item) : std::nullopt;

  // Tested before the zero-length and reversed cases, so it wins over them: a zero-length class at
  // 23:45 is drawn from 23:15 to 23:45. The hour is read in the value's own zone, so 23:40Z is
  // late even where the local clock shows another hour.
  if (start.hour() == 23 && start.minute() >= 30) {
    // Drawn as the half hour before midnight instead of spilling into the next day.
    end = start;
    // The end already holds the original start, so the order of these two assignments gives the
    // half hour its length.
    start = start.subtract(std::chrono::minutes(30));
  } else if (start.isAtSameMomentAs(end)) {
    if (length) {
      end = start.add(*length);
    } else if (item.entityType == ScheduleItemType::exam) {
      // A duration of 0 stands for none given and becomes 60 minutes.
      const int minutes = item.metaData.duration == 0 ? 60 : item.metaData.duration;
      end = start.add(std::chrono::minutes(minutes));
    } else {
      end = start.add(std::chrono::minutes(15));
    }
  } else if (end.isBefore(start)) {
    // Only a class can have a length here; an exam's duration is not consulted for a reversed
    // entry.
    end = start.add(length ? *length : Duration(std::chrono::minutes(15)));
  }
  ScheduleItem adjusted = item;
  // Both strings are written anew even when the times did not change, so "2025-03-10T09:00:00"
  // comes back as "2025-03-10T09:00:00.000".
  adjusted.startTime = start.toIso8601String();
  adjusted.endTime = end.toIso8601String();
  return adjusted;
}

std::vector<ScheduleItem> iCalEventsAsEntries(const std::vector<ICalData>& events) {
  std::vector<ScheduleItem> entries;
  for (const auto& event : events) {
    const std::optional<DateTime> start = tryParse(event.startTime), end = tryParse(event.endTime);
    // Both times must parse; otherwise the event is skipped and the result is shorter than the
    // input.
    if (!start || !end) continue;
    ScheduleItem item = ScheduleItem::empty;
    // An event with a time of day keeps it, so it is drawn at its hours; only a whole-day
    // event goes to the all-day band.
    item.taskHasTime = !wholeDays(*start, *end);
    // The feed's strings are copied as they came, so a trailing Z survives for later parsing.
    item.startTime = event.startTime;
    item.endTime = event.endTime;
    item.entityType = ScheduleItemType::ics;
    // Has to precede the title and description, which it would otherwise wipe.
    item.metaData = PNRScheduleMetaData::empty;
    item.metaData.title = event.title;
    item.metaData.description = event.description;
    entries.push_back(std::move(item));
  }
  return entries;
}

}  // namespace plannora
