/*
 * Turns an item's progress and times into the short texts of the rows. The exam text compares
 * calendar dates through sameDay, and the holiday countdown counts days through wholeDaysBetween.
 * Both take the current moment as an argument, so one reading of the clock serves the whole text.
 */
#include "lib/design/widgets/list_items/schedule_entry_texts.h"

#include <cctype>
#include <cmath>

#include "lib/model/enums/enum_table.h"
#include "lib/model/enums/schedule_item_type.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {

namespace {

// Both moments go to local time first, because the same instant can fall on different dates in
// different zones.
bool sameDay(const DateTime& a, const DateTime& b) {
  DateTime la = a.toLocal(), lb = b.toLocal();
  return la.year() == lb.year() && la.month() == lb.month() && la.day() == lb.day();
}

std::string dayWord(int n) { return std::to_string(n) + (n == 1 ? " day" : " days"); }

}  // namespace

// Rounds to the nearest whole: 0.724 gives 72, and 0.004 gives 0.
int wholePercent(double percentage) { return static_cast<int>(std::lround(percentage * 100)); }

// Example in New York: from 8 March 23:30 to 10 March 23:45 only 47 h 15 min pass, so the guess is
// 1; two calendar days on is 10 March 23:30, not yet past the end, so the result becomes 2.
int wholeDaysBetween(const DateTime& from, const DateTime& to) {
  DateTime start = from.toLocal();
  if (!to.isAfter(start)) return 0;
  // A first guess from the elapsed time, then corrected on the calendar.
  int days = static_cast<int>(to.difference(start).count() / (24LL * 3600 * 1'000'000));
  while (days > 0 && start.addDays(days).isAfter(to)) --days;
  while (!start.addDays(days + 1).isAfter(to)) ++days;
  return days;
}

std::string examDueText(const ScheduleItem& item, const DateTime& now) {
  DateTime start = parsedStartTime(item);
  std::string t = DateFormatterUtil::userPreferTimeFormat(start);
  if (sameDay(start, now)) return "Today " + t;
  // Steps by a calendar day and not by 24 hours, which could skip a short day.
  if (sameDay(start, now.toLocal().addDays(1))) return "Tomorrow " + t;
  return DateFormatterUtil::userPreferDateFormat(start) + " " + t;
}

std::string taskDueText(const ScheduleItem& item) {
  if (!item.taskHasTime) return {};
  DateTime start = parsedStartTime(item);
  return DateFormatterUtil::userPreferDateFormat(start) + " " + DateFormatterUtil::userPreferTimeFormat(start);
}

std::string holidayCountdown(const DateTime& start, const DateTime& end, const DateTime& now) {
  // The added 1 counts the begun day: three hours ahead is 0 whole days and reads "In 1 day".
  if (now.isBefore(start)) return "In " + dayWord(wholeDaysBetween(now, start) + 1);
  if (now.isAfter(end)) return {};
  // This is the holiday's full length, not what remains: 1 June 00:00 to 7 June 23:59 is 6 whole
  // days plus 1, "7 days".
  return dayWord(wholeDaysBetween(start, end) + 1);
}

std::string taskProgressText(const ScheduleItem& item) {
  // Checked first, so a completed task reads "Done" whatever its percentage.
  if (item.completed) return " \u00b7 Done";
  if (item.percentage == 0) {
    std::string type(identifierName(item.metaData.type));
    // The cast matters because toupper is undefined for negative char values.
    if (!type.empty()) type[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
    return " \u00b7 " + type;
  }
  return " \u00b7 " + std::to_string(wholePercent(item.percentage)) + "%";
}

std::string examProgressText(const ScheduleItem& item) {
  if (item.completed)
    return " \u00b7 " + scores(item) + " \u00b7 " + std::to_string(wholePercent(item.percentage)) + "%";
  if (item.percentage == 0) return " \u00b7 " + std::to_string(item.metaData.duration) + " min";
  return " \u00b7 " + std::to_string(wholePercent(item.percentage)) + "%";
}

}  // namespace plannora
