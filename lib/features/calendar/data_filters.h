#pragma once
// DataFilterItem / DataFilters: the calendar's entry-kind filters, kept on the phone as one JSON
// document {"filters": [{"filter_enum", "state", "color"}, ...]}. A filter names an entry kind
// by its wire string ("CLASS", "EXAM", "TASK", "HOLIDAY", "EXTRA", "ICS"); an unknown or
// missing kind reads as none, a missing "state" as shown. Colours are written "#AARRGGBB".
//
// DropDownFilterItem is the drop-down flavour of the same item: same fields, same equality,
// and a toggle keeps the flavour.
//
// Lifetime: plain values. Threading: any.
//
//   DataFilters filters = DataFilters::defaults();
//   filters.shownKinds();   // every kind
#include <set>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/enums/schedule_item_type.h"
#include "lib/model/core/color.h"

namespace plannora {

struct DataFilterItem {
  ScheduleItemType filterEnum = ScheduleItemType::none;
  bool state = true;
  Color color;
  bool dropDown = false;  // a DropDownFilterItem; not part of equality or the document

  // "Classes", "Exams", "Tasks", "Holidays", "Activities", "Calendar Sync"; "" for other kinds.
  std::string title() const;
  static DataFilterItem fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const DataFilterItem& o) const {
    return filterEnum == o.filterEnum && state == o.state && color == o.color;
  }
};

// The drop-down flavour; built as a DataFilterItem that remembers it.
inline DataFilterItem DropDownFilterItem(ScheduleItemType kind, bool state, Color color) {
  return {.filterEnum = kind, .state = state, .color = color, .dropDown = true};
}

struct DataFilters {
  std::vector<DataFilterItem> filters;

  // The six kinds in the order class, exam, task, holiday, extra, iCal, all shown.
  static DataFilters defaults();
  static DataFilters fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  // The kinds whose filter is on.
  std::set<ScheduleItemType> shownKinds() const;
  // The list with `item` toggled: an equal item gets its state inverted, else it is appended.
  DataFilters toggled(const DataFilterItem& item) const;
  bool operator==(const DataFilters&) const = default;
};

}  // namespace plannora
