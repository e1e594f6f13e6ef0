#pragma once
// PNRScheduleData: the payload of one dashboard day: its entries, the iCal events, the counts
// and whether the day is a holiday. `empty` is the day shown before anything is loaded.
//
// Lifetime: a plain value. Threading: any.
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/ical_data.h"
#include "lib/model/records/schedule_item.h"

namespace plannora {

struct PNRScheduleData {
  std::vector<ScheduleItem> schedule;
  std::vector<ICalData> ical;
  int classCount = 0;
  int examCount = 0;
  int taskCount = 0;
  int icalCount = 0;
  bool isHoliday = false;

  static PNRScheduleData fromJson(const boost::json::value& json);
  static const PNRScheduleData empty;
  bool operator==(const PNRScheduleData&) const = default;
};

}  // namespace plannora
