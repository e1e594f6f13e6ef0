/*
 * Works out the first and last day of a holiday from a preset length or a free choice. The with
 * methods return a new range and leave this one alone; in a preset mode, a new start also moves
 * the end. For stored dates the mode is derived from the distance between them.
 */
#include "lib/features/editors/holiday_date_range.h"

namespace plannora {

namespace {

// Days to add to the start, one less than the length because both ends count: a week from the 3rd
// ends on the 9th. resolveMode must use the same numbers.
int presetLength(DatePicker mode) {
  switch (mode) {
    case DatePicker::oneDay: return 0;
    case DatePicker::oneWeek: return 6;
    case DatePicker::twoWeek: return 13;
    case DatePicker::custom: return -1;
  }
  return -1;
}

}  // namespace

HolidayDateRange HolidayDateRange::initial(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
  if (start && end) return {resolveMode(*start, *end), start, end};
  const DateTime today = DateTime::now().dateOnly();
  return {DatePicker::oneDay, today, today};
}

DatePicker HolidayDateRange::resolveMode(const DateTime& start, const DateTime& end) {
  switch (calendarDaysBetween(start, end)) {
    case 0: return DatePicker::oneDay;
    case 6: return DatePicker::oneWeek;
    case 13: return DatePicker::twoWeek;
    default: return DatePicker::custom;
  }
}

HolidayDateRange HolidayDateRange::withOption(DatePicker option) const {
  if (option == DatePicker::custom) return {option, start, end};
  const DateTime base = start.value_or(DateTime::now()).toLocal().dateOnly();
  return {option, base, base.addDays(presetLength(option))};
}

HolidayDateRange HolidayDateRange::withStart(const DateTime& date) const {
  if (mode == DatePicker::custom) return {mode, date, end};
  return {mode, date, date.addDays(presetLength(mode))};
}

HolidayDateRange HolidayDateRange::withEnd(const DateTime& date) const { return {mode, start, date}; }

std::string HolidayDateRange::totalDaysText() const {
  if (!start || !end) return {};
  // Both ends count, so equal dates make 1 day.
  const int n = calendarDaysBetween(*start, *end) + 1;
  return n == 1 ? "1 day" : std::to_string(n) + " school days";
}

const char* datePickerLabel(DatePicker option) {
  switch (option) {
    case DatePicker::oneDay: return "1 day";
    case DatePicker::oneWeek: return "1 week";
    case DatePicker::twoWeek: return "2 weeks";
    case DatePicker::custom: return "Custom";
  }
  return "";
}

}  // namespace plannora
