#pragma once
// The grouping of fetched entries into labelled lists ("Today", "Next Week", "March 2026" ...)
// for the activity lists, search and the schedule list, and the grouping of academic years
// and terms for the year picker.
//
// A result keeps its groups in the stated order and, inside a group, the input order; groups
// left empty are removed. An entry's start is its startTime parsed (now when empty or
// unparsable); its calendar date is the date the text states (no zone conversion) and its
// start date the local midnight of that date. Day steps are calendar days in the local zone,
// so the boundaries stay right across daylight-saving changes.
//
// Each operation takes the entries (an ActivitiesModel's data list, or any model with a
// `data` list) and the current moment.
//
// Threading: UI loop.
#include <string>
#include <utility>
#include <vector>

#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

template <class T>
using GroupedMap = std::vector<std::pair<std::string, std::vector<T>>>;
using GroupedSchedules = GroupedMap<ScheduleItem>;

// The month label ("March 2026") of each entry's start, each once, in first-seen order.
std::vector<std::string> generateFutureMonthLabels(const std::vector<ScheduleItem>& data);
// The same labels, newest first.
std::vector<std::string> generatePastMonthLabels(const std::vector<ScheduleItem>& data);

// "Pinned", "Today", "Tomorrow", "This Week", "This Month", "Next Month", then later (and
// earlier) months oldest first; entries earlier in the current month are left out.
GroupedSchedules groupSchedules(const std::vector<ScheduleItem>& data, const DateTime& now = DateTime::now());
// "This Week", "Last Week", then months newest first.
GroupedSchedules groupPastSchedules(const std::vector<ScheduleItem>& data, const DateTime& now = DateTime::now());
// "7+ days late" .. "1 day late", "Today" (only entries whose start has passed).
GroupedSchedules groupOverdueSchedules(const std::vector<ScheduleItem>& data, const DateTime& now = DateTime::now());
// "Today", "This Week", "Next Week", "Next 3 Weeks", "Next Month", then later months.
GroupedSchedules taskScheduleGroupedItems(const std::vector<ScheduleItem>& data, const DateTime& now = DateTime::now());
// "Today", "This week", "This month", "This year", then months in first-seen order.
GroupedSchedules holidayScheduleGroupedItems(const std::vector<ScheduleItem>& data,
                                             const DateTime& now = DateTime::now());
// "TASK", "CLASS", "EXAM", "EXTRA", "HOLIDAY"; other kinds are left out.
GroupedSchedules searchScreenGroupedItems(const std::vector<ScheduleItem>& data);

// Years and terms under their year's range label ("September 2024 - June 2025"); a term goes
// under the label of its year when the year is in the list.
GroupedMap<AcademicYearOrTerm> getGroupedAcademicYears(const std::vector<AcademicYearOrTerm>& years);

// The same operations on a model that holds its entries in `data` (ActivitiesModel).
template <class Model>
auto groupSchedules(const Model& m, const DateTime& now = DateTime::now()) -> decltype(groupSchedules(m.data, now)) {
  return groupSchedules(m.data, now);
}
template <class Model>
auto groupPastSchedules(const Model& m, const DateTime& now = DateTime::now())
    -> decltype(groupPastSchedules(m.data, now)) {
  return groupPastSchedules(m.data, now);
}
template <class Model>
auto groupOverdueSchedules(const Model& m, const DateTime& now = DateTime::now())
    -> decltype(groupOverdueSchedules(m.data, now)) {
  return groupOverdueSchedules(m.data, now);
}
template <class Model>
auto taskScheduleGroupedItems(const Model& m, const DateTime& now = DateTime::now())
    -> decltype(taskScheduleGroupedItems(m.data, now)) {
  return taskScheduleGroupedItems(m.data, now);
}
template <class Model>
auto holidayScheduleGroupedItems(const Model& m, const DateTime& now = DateTime::now())
    -> decltype(holidayScheduleGroupedItems(m.data, now)) {
  return holidayScheduleGroupedItems(m.data, now);
}
template <class Model>
auto searchScreenGroupedItems(const Model& m) -> decltype(searchScreenGroupedItems(m.data)) {
  return searchScreenGroupedItems(m.data);
}

}  // namespace plannora
