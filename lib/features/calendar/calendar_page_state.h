#pragma once
// CalendarPageInitial: the one state of the calendar page: the selected day and view, the
// drawn entries of the current window and the iCal overlay, the user's settings, the kind and
// subject filters, the linked child (for a parent) and what the header knows about connected
// calendars. Replaced through copyWith, where every field not given keeps its value.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/features/calendar/calendar_entry_rules.h"
#include "lib/features/calendar/data_filters.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

// Shown over the calendar when part of the window could not be read (too many entries).
inline constexpr const char* kTooManyEntriesNotice =
    "Too many entries to show them all here. Some are left out: a shorter view shows them.";
// Shown over the calendar when whole days hold more entries than one read may carry: no
// shorter view shows them, so the notice names the days instead.
std::string tooManyEntriesOnDaysNotice(const std::vector<DateTime>& days);
// The day view's text for a day left out that way, in place of "Nothing scheduled".
inline constexpr const char* kTooManyEntriesOnDayTitle = "Too many entries to show";
inline constexpr const char* kTooManyEntriesOnDayText = "More than 2,000 entries fall on this day.";
// How many entries one read may carry: a day left out holds at least this many, which its month
// cell counts in its "+N more".
inline constexpr std::size_t kEntriesPerReadCap = 2000;

struct CalendarPageInitial {
  DateTime selectedDate = DateTime::now();
  CalendarPageEnum calendarPageEnum = CalendarPageEnum::days;
  std::vector<ScheduleItem> events;
  std::vector<ScheduleItem> iCalEvents;
  GlobalSettingsData settingsData = GlobalSettingsData::makeEmpty();
  DataFilters dataFilters;
  std::string childId;
  std::set<std::string> selectedSubjectNames;
  bool noSubjectsSelected = false;
  int connectedCalendarCount = -1;  // -1: not known yet
  bool showConnectedCalendarRow = false;
  std::string connectedCalendarProviderTitle;
  std::string tooManyEntriesNotice;  // empty: everything in the window is drawn
  std::vector<DateTime> daysLeftOut;  // local midnights of the days whose entries were not read

  struct Changes {
    std::optional<DateTime> selectedDate;
    std::optional<CalendarPageEnum> calendarPageEnum;
    std::optional<std::vector<ScheduleItem>> events;
    std::optional<std::vector<ScheduleItem>> iCalEvents;
    std::optional<GlobalSettingsData> settingsData;
    std::optional<DataFilters> dataFilters;
    std::optional<std::string> childId;
    std::optional<std::set<std::string>> selectedSubjectNames;
    std::optional<bool> noSubjectsSelected;
    std::optional<int> connectedCalendarCount;
    std::optional<bool> showConnectedCalendarRow;
    std::optional<std::string> connectedCalendarProviderTitle;
    std::optional<std::string> tooManyEntriesNotice;
    std::optional<std::vector<DateTime>> daysLeftOut;
  };
  CalendarPageInitial copyWith(const Changes& c) const;

  // Whether an entry with this subject name passes the subject legend's choice.
  bool subjectShown(const std::string& subjectName) const;
  // Whether the entries of `day` (any time of it) were left out of the window.
  bool dayLeftOut(const DateTime& day) const;

  bool operator==(const CalendarPageInitial& o) const;
};

}  // namespace plannora
