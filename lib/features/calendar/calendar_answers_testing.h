#pragma once
// The calendar's answers as a test scripts them: a week of entries.
#include <utility>
#include <vector>

#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/model/records/schedule_item.h"

namespace plannora::testing {

inline CalendarEventsDataModel weekOf(std::vector<ScheduleItem> entries) {
  CalendarEventsDataModel model;
  model.success = true;
  model.data = std::move(entries);
  return model;
}

}  // namespace plannora::testing
