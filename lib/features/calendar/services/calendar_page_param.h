#pragma once
// CalendarPageParam: the query of one calendar range, GET "/user-calendar/calendar":
// {"start_date", "end_date"} (ISO-8601 local texts) and "child_id" only for a parent reading a
// child's calendar. CalendarEventsDataModel: its answer, {success, path, data: entries}.
//
// Lifetime: plain values. Threading: any (the entry reader reads clock()).
//
//   CalendarPageParam{.startDate = "2026-03-10T00:00:00.000", .endDate = "2026-03-16T23:59:59.000"};
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/schedule_item.h"

namespace plannora {

struct CalendarPageParam {
  std::string startDate;
  std::string endDate;
  std::optional<std::string> childId;

  boost::json::object toJson() const;
  bool operator==(const CalendarPageParam&) const = default;
};

struct CalendarEventsDataModel {
  bool success = false;
  std::string path;
  std::vector<ScheduleItem> data;

  // A missing "data" reads as no entries; a "data" that is not a list throws JsonTypeError.
  // An entry that does not read is left out (and logged); classes on a holiday of the list are
  // removed.
  static CalendarEventsDataModel fromJson(const boost::json::value& json);
  bool operator==(const CalendarEventsDataModel&) const = default;
};

}  // namespace plannora
