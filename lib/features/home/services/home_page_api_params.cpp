#include "lib/features/home/services/home_page_api_params.h"

#include "platform/core/json.h"

namespace plannora {

boost::json::object HomePageApiParams::toJson() const {
  boost::json::object query;
  if (!entityType.empty()) query["entity_type"] = entityType;
  return query;
}

HomeScreenResponseModel HomeScreenResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  HomeScreenResponseModel m;
  m.success = json::optBool(obj, "success", false);
  m.path = json::optString(obj, "path", "");
  m.statusCode = static_cast<int>(json::optInt(obj, "statusCode", 0));
  if (const auto* data = obj.if_contains("data"); data && data->is_object()) m.data = PNRScheduleData::fromJson(*data);
  return m;
}

}  // namespace plannora
