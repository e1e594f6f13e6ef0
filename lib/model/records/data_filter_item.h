#pragma once
// DataFilterItem: one entry-kind filter of the calendar (kind, on/off, colour), kept as JSON in
// the preferences; DataFilters is the stored list; DropDownFilterItem is the same item used as
// a dropdown entry.
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/core/color.h"
#include "lib/model/enums/schedule_item_type.h"

namespace plannora {

struct DataFilterItem {
  ScheduleItemType type = ScheduleItemType::none;
  bool state = true;
  ArgbColor color;

  // "filter_enum" is the kind's identifier name ("exam", "extras"); "color" is required.
  static DataFilterItem fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  // "Classes", "Exams", "Tasks", "Holidays", "Activities", "Calendar Sync", or empty.
  std::string title() const;

  bool operator==(const DataFilterItem&) const = default;
};

struct DropDownFilterItem : DataFilterItem {};

struct DataFilters {
  std::vector<DataFilterItem> filters;

  static DataFilters fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const DataFilters&) const = default;
};

}  // namespace plannora
