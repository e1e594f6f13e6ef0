#pragma once
// HolidayDateRange: the rules of the holiday date picker — four presets ("1 day", "1 week",
// "2 weeks", "Custom"), the end that follows the start in a preset, and the length text.
//
// Lengths count calendar days in the local zone, so a week that crosses a daylight-saving
// change is still a week (its 24-hour count would be an hour short).
//
//   HolidayDateRange range = HolidayDateRange::initial(std::nullopt, std::nullopt);  // today, "1 day"
//   range = range.withOption(DatePicker::oneWeek);   // end = start + 6 days
//   range.totalDaysText();                            // "7 school days"
//
// Lifetime: a plain value held by the picker's widget state. Threading: any.
#include <optional>
#include <string>

#include "lib/model/rules/date_time_extensions.h"
#include "platform/core/date_time.h"

namespace plannora {

enum class DatePicker { oneDay, oneWeek, twoWeek, custom };

struct HolidayDateRange {
  DatePicker mode = DatePicker::oneDay;
  std::optional<DateTime> start;
  std::optional<DateTime> end;

  // The given dates and the preset their distance matches, or today at 00:00 as "1 day" when
  // either is missing.
  static HolidayDateRange initial(const std::optional<DateTime>& start, const std::optional<DateTime>& end);
  // 0 days apart: "1 day", 6: "1 week", 13: "2 weeks", anything else "Custom".
  static DatePicker resolveMode(const DateTime& start, const DateTime& end);

  // A preset chosen: from the start's day (today's when none), the preset's end; "Custom"
  // keeps both dates.
  HolidayDateRange withOption(DatePicker option) const;
  // A new start: a preset's end follows it; "Custom" keeps the end.
  HolidayDateRange withStart(const DateTime& date) const;
  // A new end (only the "Custom" mode lets the user change it).
  HolidayDateRange withEnd(const DateTime& date) const;

  // "1 day", "N school days", or empty when a date is missing.
  std::string totalDaysText() const;
  bool operator==(const HolidayDateRange&) const = default;
};

// The chip labels, in order.
const char* datePickerLabel(DatePicker option);

inline constexpr const char* kPleaseSelectStartDate = "Please select start date";
inline constexpr const char* kPleaseSelectEndDate = "Please select end date";

}  // namespace plannora
