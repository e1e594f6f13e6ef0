#pragma once
// The small rules every home-screen widget document shares: the day text, the widget's time
// text and pattern, the accent colour, the entry colour and name, the merged entry list and
// the two side-load requests (overdue tasks, week ahead). The dashboard and the background
// refresh build identical documents with them.
//
// Day arithmetic is in calendar days of the local zone, so a daylight-saving day counts as one
// day like any other.
//
// Threading: UI loop (time texts read the user's patterns; "now" comes from clock()).
//
//   widgetPayloadDay(DateTime::local(2026, 3, 10, 14));   // "2026-03-10"
//   formatWidgetTime(DateTime::local(2026, 3, 10, 14), "24h");   // "14:00"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/schedule_item.h"
#include "lib/model/rules/date_time_extensions.h"
#include "lib/services/get_activities_tasks_list_params.h"
#include "platform/core/date_time.h"

namespace plannora {

// "yyyy-MM-dd".
std::string widgetPayloadDay(const DateTime& day);
// Tomorrow at local midnight.
DateTime widgetNextDayStart();
// Empty for no time; "HH:mm" for "24h", "h:mm a" for "12h", otherwise the user's time pattern.
std::string formatWidgetTime(const std::optional<DateTime>& time, std::string_view timeFormat);
// "HH:mm" for "24h", "h:mm a" for "12h", otherwise the pattern of the user's time format
// ("h.mm a" when it has none).
std::string widgetTimePattern(std::string_view timeFormat, TimeFormatEnum userTimeFormat);
// hex when tinting and hex is not empty, else "#2196F3".
std::string widgetAccentHex(std::string_view hex, bool tint);
// "#8A6FE0" for an extra activity, "#3A4A63" for a holiday, else the subject colour, or
// "#78909C" when it is empty.
std::string widgetEntryColour(const ScheduleItem& item);
// The subject's name for a class, exam or task; the metadata name for an extra activity or a
// holiday; the metadata title for an iCal entry; empty otherwise.
std::string widgetEntryName(const ScheduleItem& item);

// day, then overdue, then weekAhead; entries with an empty id all stay, of a non-empty id only
// the first.
std::vector<ScheduleItem> mergeWidgetSchedule(const std::vector<ScheduleItem>& day,
                                              const std::vector<ScheduleItem>& overdue,
                                              const std::vector<ScheduleItem>& weekAhead);
// {order "overdue", page 1, entity type "TASK", limit 100, no subject}.
GetActivitiesTasksListParams widgetOverdueTasksParam();
// Tomorrow 00:00 to six days later 23:59:59, ISO-8601 local.
CalendarPageParam widgetWeekAheadParam();

// Whether two moments fall on the same local calendar day.
bool isSameLocalDay(const DateTime& a, const DateTime& b);

}  // namespace plannora
