#pragma once
// The paired start/end rows of the editors, two first-generation pickers 17 w apart:
//   StartEndDatesWidget  dates shown as "E, d MMM y", both bounded by firstDate..lastDate;
//                        titled "Start Date" / "End Date", or the caller's own titles;
//   StartEndTimeWidget   times, placeholders "Start Time*" / "End Time*".
// Each checks its own values when the form validates: a missing start or end is named, and an
// end before the start is refused (equal dates pass).
//
//   StartEndDatesWidget{.startDate = start, .endDate = end, .onStartDateChanged = setStart,
//                       .onEndDateChanged = setEnd, .firstDate = today, .lastDate = inTwoYears}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "lib/model/enums/date_format_enum.h"
#include "platform/core/date_time.h"
#include "platform/ui/widget.h"

namespace plannora {

// The dates row's checks: the start's message, then the end's ("" when valid).
std::string validateStartDate(const std::optional<DateTime>& start);
std::string validateEndDate(const std::optional<DateTime>& start, const std::optional<DateTime>& end);
// The times row's checks.
std::string validateStartTime(const std::optional<DateTime>& start);
std::string validateEndTime(const std::optional<DateTime>& start, const std::optional<DateTime>& end);

struct StartEndDatesWidget {
  ui::Key key;
  std::optional<DateTime> startDate, endDate;
  std::function<void(const DateTime&)> onStartDateChanged, onEndDateChanged;
  std::optional<DateTime> firstDate, lastDate;
  bool useCustomTitles = false;
  std::optional<std::string> startTitle, endTitle;
  ui::Widget build(ui::BuildContext& context) const;
};

struct StartEndTimeWidget {
  ui::Key key;
  std::optional<DateTime> startTime;
  std::function<void(const DateTime&)> onStartTimeChanged;
  std::optional<DateTime> endTime;
  std::function<void(const DateTime&)> onEndTimeChanged;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
