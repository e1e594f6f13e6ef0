/*
 * Turns dates and events into the cells and strings a month calendar shows. monthGrid() walks day
 * by day from a Monday to a Sunday, and the other functions each word one value; the heading and
 * the time range are empty when their date or start is missing. Nothing is kept between calls, and
 * the clock is read only for the fallback month and the Today mark.
 */
#include "lib/features/parent/schedule/widgets/month_view_rules.h"

#include <cstdio>

#include "lib/features/parent/schedule/calendar_rules.h"
#include "lib/features/parent/schedule/schedule_cubit.h"
#include "platform/core/date_format.h"
#include "platform/core/date_time.h"

namespace plannora {

namespace {

std::string monthDateText(const DateTime& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
  return text;
}

// Hours 0 and 12 both leave remainder 0 and are written as 12; 13:05 becomes 1:05.
std::string clockTime(const DateTime& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", d.hour() % 12 == 0 ? 12 : d.hour() % 12, d.minute());
  return text;
}

}  // namespace

std::vector<MonthDay> monthGrid(const std::string& selectedDate) {
  DateTime anchor = DateTime::now().toLocal();
  if (auto d = DateTime::tryParse(selectedDate)) anchor = d->toLocal();
  const DateTime first = DateTime::local(anchor.year(), anchor.month(), 1);
  // Calendar-day steps, so that a daylight-saving change inside the grid moves no day.
  DateTime day = first.addDays(-(first.weekday() - 1));
  std::vector<MonthDay> out;
  while (true) {
    const bool inMonth = day.month() == first.month() && day.year() == first.year();
    // Year * 12 + month keeps its order across a year's end: December 2024 is 24300 and January
    // 2025 is 24301. Days before the 1st compare lower, so they cannot end the loop.
    if (!inMonth && out.size() % 7 == 0 && !out.empty() && (day.year() * 12 + day.month()) > (first.year() * 12 + first.month()))
      break;
    out.push_back({monthDateText(day), day.day(), inMonth, day.weekday() >= 6});
    day = day.addDays(1);
  }
  return out;
}

std::string monthPanelHeading(const std::string& date) {
  auto d = DateTime::tryParse(date);
  if (!d) return "";
  // Today is matched as text, so a date gets the mark only when written just as todayText() writes
  // it.
  return DateFormat("EEEE d MMMM").format(d->toLocal()) + (date == ScheduleCubit::todayText() ? " · Today" : "");
}

std::string monthBadgeTag(const ScheduleEventData& event) {
  switch (event.kind) {
    case EventType::exam: return "EXAM";
    case EventType::classSession: return "CLASS";
    case EventType::holiday: return "HOLIDAY";
    default: return "ACTIVITY";
  }
}

std::string monthBadgeTimeRange(const ScheduleEventData& event) {
  auto start = eventStart(event);
  if (!start) return "";
  return clockTime(*start) + " to " + clockTime(eventEnd(event));
}

std::string tasksDueLabel(std::size_t count) {
  return count == 1 ? "1 task due" : std::to_string(count) + " tasks due";
}

}  // namespace plannora
