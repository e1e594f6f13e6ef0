/*
 * Turns a calendar range into query fields and the JSON answer into entries, reading these one at
 * a time so that a failure stays with its own entry.
 */
#include "lib/features/calendar/services/calendar_page_param.h"

#include "lib/features/calendar/calendar_entry_rules.h"
#include "lib/model/core/json_fields.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

boost::json::object CalendarPageParam::toJson() const {
  boost::json::object query{{"start_date", startDate}, {"end_date", endDate}};
  if (childId) query["child_id"] = *childId;
  return query;
}

CalendarEventsDataModel CalendarEventsDataModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  CalendarEventsDataModel m;
  m.success = json::optBool(obj, "success", false);
  m.path = json::optString(obj, "path", "");
  // One entry that does not read must not blank the whole calendar: it is left out and logged.
  if (const auto* list = json::optList(obj, "data")) {
    m.data.reserve(list->size());
    // Counts by index so that the log line can name the position of an entry that fails.
    for (std::size_t i = 0; i < list->size(); ++i) {
      try {
        m.data.push_back(ScheduleItem::fromJson((*list)[i]));
      } catch (const std::exception& e) {
        log::warn("calendar: entry {} of the answer left out, it does not read: {}", i, e.what());
      }
    }
  }
  // Runs after the loop because a holiday may come later in the list than the class it hides.
  m.data = hideClassesOnHolidays(std::move(m.data));
  return m;
}

}  // namespace plannora
