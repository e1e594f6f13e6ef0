#pragma once
// The periods the PDF export offers and the query it sends for one of them.
//
//   generateWeekRangesForMonth(mon, "March", "2025")  // Feb 24 - Mar 2, Mar 3 - Mar 9, ... Mar 31 - Apr 6
//   exportYearChoices(2026)                           // "2024" .. "2031"
//   exportQuery(...)                                  // {"start_date": "2025-03-01 00:00:00.000", ...}
//
// Dates are local calendar dates (no time-zone shifts: a week is seven calendar days).
// Threading: pure functions.
#include <optional>
#include <string>
#include <vector>

#include "lib/model/records/choice_chip_base_model.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "lib/services/global_params.h"
#include "platform/core/date_time.h"

namespace plannora {

enum class ExportPDFScreenTimeFilter { monthly, weekly };

// "Monthly" / "Weekly": the kind's name with a capital first letter.
std::string exportTimeFilterLabel(ExportPDFScreenTimeFilter kind);

// One selectable week: its label ("Feb 24 - Mar 2") and its first and last day (midnight).
struct WeekRangeModel {
  std::string label;
  DateTime startDate;
  DateTime endDate;
  bool operator==(const WeekRangeModel&) const = default;
};

using ExportYearModel = ChoiceChipBaseModel<int>;
using ExportMonthModel = ChoiceChipBaseModel<int>;  // January = 1

// Two years back to five ahead of `currentYear`, oldest first.
std::vector<ExportYearModel> exportYearChoices(int currentYear);
// "January" .. "December".
const std::vector<ExportMonthModel>& exportMonthChoices();
// The month whose name is `name`, or nullopt.
std::optional<ExportMonthModel> exportMonthNamed(const std::string& name);

// The weeks that touch the month, each starting on `startDay` (Monday when unset): the first
// starts on the latest such day on or before the 1st, the last on or before the month's last day.
// An unreadable year or month gives no weeks.
std::vector<WeekRangeModel> generateWeekRangesForMonth(const DayOfWeekModel& startDay, const std::string& monthName,
                                                       const std::string& yearName);

// The export's query: the chosen week (weekly with a week) or the whole month, from 00:00:00.000
// of the first day to 23:59:59.000 of the last; the kind in upper case; the start day as "Mon".
ExportPDFParams exportQuery(ExportPDFScreenTimeFilter kind, const std::optional<WeekRangeModel>& week,
                            const std::string& monthName, const std::string& yearName, const DayOfWeekModel& startDay);

// "2025-03-01 00:00:00.000".
std::string exportDateText(const DateTime& day, int hour, int minute, int second);

}  // namespace plannora
