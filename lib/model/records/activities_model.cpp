/*
 * Reads the envelope of an activities page; each entry goes through ScheduleItem's own reader, and
 * the server's order is kept.
 */
#include "lib/model/records/activities_model.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

ActivitiesModel ActivitiesModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ActivitiesModel r;
  r.success = model::flag(obj, "success");
  r.message = model::text(obj, "message");
  r.data = model::recordList<ScheduleItem>(obj, "data");
  return r;
}

}  // namespace plannora
