#pragma once
// The calendar's entry-kind filters (DataFilterItem / DataFilters, the domain records) as the
// calendar keeps them on the phone: one JSON document {"filters": [{"filter_enum", "state",
// "color"}, ...]} whose kinds are wire strings ("CLASS", "EXAM", "TASK", "HOLIDAY", "EXTRA",
// "ICS"). Reading is lenient: an unknown or missing kind reads as none (identifier names such
// as "exam" are read too), a missing "state" as shown, a missing colour as no colour.
// Colours are written "#AARRGGBB".
//
// Lifetime: free functions over values. Threading: any.
//
//   DataFilters filters = defaultDataFilters();
//   shownKinds(filters);   // every kind
#include <set>

#include <boost/json.hpp>

#include "lib/model/records/data_filter_item.h"

namespace plannora {

// The six kinds in the order class, exam, task, holiday, extra, iCal, all shown.
DataFilters defaultDataFilters();
// Throws JsonTypeError for a value of the wrong JSON kind.
DataFilters readCalendarFilters(const boost::json::value& json);
boost::json::object writeCalendarFilters(const DataFilters& filters);
// The kinds whose filter is on.
std::set<ScheduleItemType> shownKinds(const DataFilters& filters);
// The list with `item` toggled: an equal item gets its state inverted, else it is appended.
DataFilters toggledFilter(const DataFilters& filters, const DataFilterItem& item);

}  // namespace plannora
