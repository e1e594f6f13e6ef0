#include "lib/features/calendar/services/calendar_page_param.h"

#include "lib/model/core/json_fields.h"
#include "platform/core/json.h"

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
  m.data = model::recordList<ScheduleItem>(obj, "data");
  return m;
}

}  // namespace plannora
