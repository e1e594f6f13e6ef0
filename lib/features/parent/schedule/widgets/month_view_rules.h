#pragma once
// What the month view draws, as plain rules: the Monday-first grid of whole weeks around the
// shown month, the detail panel's heading, and a badge's tag and time range.
//
// Threading: pure functions (today is read from the clock).
#include <string>
#include <vector>

#include "lib/features/parent/schedule/schedule_event_data.h"

namespace plannora {

struct MonthDay {
  std::string date;  // "yyyy-MM-dd"
  int dayNumber = 0;
  bool inMonth = false;
  bool weekend = false;  // Saturday or Sunday
  bool operator==(const MonthDay&) const = default;
};

// The month of the date (today when it does not parse): the days before the 1st from the
// previous month back to a Monday, the month's days, then days of the next month until the
// count is a multiple of 7.
std::vector<MonthDay> monthGrid(const std::string& selectedDate);
// "Tuesday 5 March", with " · Today" when it is today; empty when the date does not parse.
std::string monthPanelHeading(const std::string& date);
// "EXAM", "CLASS", "HOLIDAY", else "ACTIVITY".
std::string monthBadgeTag(const ScheduleEventData& event);
// "9:00 to 10:30" (12-hour, no am/pm); empty without a start.
std::string monthBadgeTimeRange(const ScheduleEventData& event);
// "1 task due", "3 tasks due".
std::string tasksDueLabel(std::size_t count);

}  // namespace plannora
