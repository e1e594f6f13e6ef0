/*
 * Turns schedule entries, times and settings into the plain texts, merged list and request
 * parameters that widget documents are made of. The functions keep no state; those that concern
 * tomorrow read the clock at each call, and the week-ahead request builds on the same next-day
 * start. Unknown or empty settings fall through to a default instead of failing.
 */
#include "lib/features/home/services/widget_snapshot_format.h"

#include <fmt/format.h>
#include <set>

#include "lib/model/rules/date_formatter_util.h"
#include "platform/core/date_format.h"

namespace plannora {

std::string widgetPayloadDay(const DateTime& day) {
  return fmt::format("{:04}-{:02}-{:02}", day.year(), day.month(), day.day());
}

// The conversion to local time comes before the time is cut off; otherwise the day would be that
// of the clock's own zone.
DateTime widgetNextDayStart() { return DateTime::now().toLocal().dateOnly().addDays(1); }

std::string formatWidgetTime(const std::optional<DateTime>& time, std::string_view timeFormat) {
  if (!time) return {};
  if (timeFormat == "24h") return DateFormat("HH:mm").format(*time);
  if (timeFormat == "12h") return DateFormat("h:mm a").format(*time);
  return DateFormatterUtil::userPreferTimeFormat(*time);
}

std::string widgetTimePattern(std::string_view timeFormat, TimeFormatEnum userTimeFormat) {
  if (timeFormat == "24h") return "HH:mm";
  if (timeFormat == "12h") return "h:mm a";
  const std::string_view pattern = wireString(userTimeFormat);
  // The fallback keeps the result from ever being an empty pattern.
  return pattern.empty() ? "h.mm a" : std::string(pattern);
}

std::string widgetAccentHex(std::string_view hex, bool tint) {
  return tint && !hex.empty() ? std::string(hex) : "#2196F3";
}

std::string widgetEntryColour(const ScheduleItem& item) {
  // Extras and holidays are settled first, so a subject colour on such an entry is ignored.
  if (item.entityType == ScheduleItemType::extras) return "#8A6FE0";
  if (item.entityType == ScheduleItemType::holiday) return "#3A4A63";
  return item.subject.color.empty() ? "#78909C" : item.subject.color;
}

std::string widgetEntryName(const ScheduleItem& item) {
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::exam:
    case ScheduleItemType::task: return item.subject.name;
    case ScheduleItemType::extras:
    case ScheduleItemType::holiday: return item.metaData.name;
    case ScheduleItemType::ics: return item.metaData.title;
    default: return {};
  }
}

std::vector<ScheduleItem> mergeWidgetSchedule(const std::vector<ScheduleItem>& day,
                                              const std::vector<ScheduleItem>& overdue,
                                              const std::vector<ScheduleItem>& weekAhead) {
  std::vector<ScheduleItem> merged;
  merged.reserve(day.size() + overdue.size() + weekAhead.size());
  std::set<std::string> seen;
  for (const auto* list : {&day, &overdue, &weekAhead}) {
    for (const auto& item : *list) {
      // The empty-id test comes first, so those entries never enter the set and cannot count as
      // duplicates of one another.
      if (!item.id.empty() && !seen.insert(item.id).second) continue;
      merged.push_back(item);
    }
  }
  return merged;
}

GetActivitiesTasksListParams widgetOverdueTasksParam() {
  return {.subjectId = "", .order = "overdue", .entityType = "TASK", .page = 1, .limit = 100};
}

CalendarPageParam widgetWeekAheadParam() {
  const DateTime start = widgetNextDayStart();
  const DateTime last = start.addDays(6);
  // With today as 10 March, the range runs from 11 March 00:00:00 to 17 March 23:59:59, seven
  // whole days.
  const DateTime end = DateTime::local(last.year(), last.month(), last.day(), 23, 59, 59);
  return {.startDate = start.toIso8601String(), .endDate = end.toIso8601String()};
}

bool isSameLocalDay(const DateTime& a, const DateTime& b) {
  const DateTime la = a.toLocal(), lb = b.toLocal();
  return la.year() == lb.year() && la.month() == lb.month() && la.day() == lb.day();
}

}  // namespace plannora
