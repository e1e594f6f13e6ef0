#pragma once
// What the week view draws, as plain rules: the seven days of the shown week, which entries
// are on a day, which days need a look, the insight and summary lines and a student's task pill.
// Entries are tied to students by id.
//
// Threading: pure functions (the overdue rule reads the clock).
#include <optional>
#include <string>
#include <vector>

#include "lib/features/parent/schedule/schedule_event_data.h"

namespace plannora {

struct WeekDayItem {
  std::string letter, dayNumber, date;  // "M", "4", "2024-03-04"
  bool operator==(const WeekDayItem&) const = default;
};

// Monday to Sunday of the week holding the date (today when it does not parse).
std::vector<WeekDayItem> weekItems(const std::string& selectedDate);
// Exams, activities (xtra) and holidays: the entries drawn as chips.
bool isChipEvent(const ScheduleEventData& event);
// Whether one of the entry's days (a holiday covers several) is the date "yyyy-MM-dd".
bool isOn(const ScheduleEventData& event, const std::string& date);
// The entries on the date, in list order.
std::vector<ScheduleEventData> entriesOn(const std::vector<ScheduleEventData>& events, const std::string& date);
// The entries on each of the days, in list order (each entry's days are read once).
std::vector<std::vector<ScheduleEventData>> entriesByDay(const std::vector<WeekDayItem>& days,
                                                         const std::vector<ScheduleEventData>& events);
// An exam, an overdue task, or two of the chips at once.
bool dayNeedsALook(const std::vector<ScheduleEventData>& dayEntries);
// "Tuesday needs a look: Ann's chemistry test. 1 more day marked."; empty when no day does.
std::string weekInsight(const std::vector<WeekDayItem>& days, const std::vector<std::vector<ScheduleEventData>>& byDay);
// "1 exam · 2 events" over the week (an entry on several days counts once); empty when both are 0.
std::string weekSummary(const std::vector<std::vector<ScheduleEventData>>& byDay);
// "1/3 · 2 overdue": completed tasks over all of them, then the overdue ones; empty without tasks.
std::string taskPill(const std::vector<ScheduleEventData>& dayEntries);

struct WeekCaption {
  std::string text;    // "tasks due this week · 1/3 = 1 of 3 ticked off · tap to see them"
  std::string spoken;  // "Tasks due this week. 1/3 means 1 of 3 ticked off. Tap to see them."
};
// From the first day (in week order) and student (in the given order) with tasks; none when no
// student has a task this week.
std::optional<WeekCaption> weekCaption(const std::vector<std::vector<ScheduleEventData>>& byDay,
                                       const std::vector<std::string>& studentIds);
// A horizontal fling of at least 100 units a second moves one week: +1 leftwards, -1
// rightwards; 0 for a slower one.
int weekFlingStep(double velocityX);
// "Tasks due Tuesday, 5 Mar"; "Tasks due today" when the date does not parse.
std::string taskSheetTitle(const std::string& date);

}  // namespace plannora
