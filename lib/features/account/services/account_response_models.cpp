/*
 * Builds a ChangeEmailResponseModel from a parsed JSON value by viewing it as an object and then
 * looking up each field under its own key.
 */
#include "lib/features/account/services/account_response_models.h"

#include "lib/model/core/json_fields.h"
#include "platform/core/json.h"

namespace plannora {

ChangeEmailResponseModel ChangeEmailResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {.success = model::flag(obj, "success"),
          .path = model::text(obj, "path"),
          .statusCode = model::int32(obj, "statusCode", -1),
          .data = model::text(obj, "data")};
}

}  // namespace plannora
