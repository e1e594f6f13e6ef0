/*
 * Both readers take their two fields from the top level of the answer object and look at no other
 * key, so extra keys in the answer do not affect them.
 */
#include "lib/features/auth/services/auth_responses.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

RegisterResponseModel RegisterResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {.success = model::flag(obj, "success"), .message = model::text(obj, "message")};
}

ForgetPasswordResponseModel ForgetPasswordResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {.success = model::flag(obj, "success"), .message = model::text(obj, "message")};
}

}  // namespace plannora
