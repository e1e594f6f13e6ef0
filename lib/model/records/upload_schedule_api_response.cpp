/*
 * Reads the envelope of the extraction answer into typed fields and copies "data" across without
 * looking inside it.
 */
#include "lib/model/records/upload_schedule_api_response.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

UploadScheduleApiResponse UploadScheduleApiResponse::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  UploadScheduleApiResponse r;
  r.success = model::flag(obj, "success");
  r.message = model::text(obj, "message");
  // An absent key leaves the default null value.
  if (const auto* data = obj.if_contains("data")) r.data = *data;
  return r;
}

}  // namespace plannora
