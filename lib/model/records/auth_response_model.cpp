/*
 * Reads the sign-in response in two levels, the envelope and then its "data" with the tokens and
 * the user.
 */
#include "lib/model/records/auth_response_model.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

AuthResponseData AuthResponseData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  AuthResponseData d;
  d.accessToken = model::text(obj, "accessToken");
  d.refreshToken = model::text(obj, "refreshToken");
  // Kept as text; nothing here turns it into a number or a time.
  d.expiresIn = model::text(obj, "expiresIn");
  d.emailVerified = model::flag(obj, "email_verified");
  if (const auto* user = json::optObject(obj, "user")) d.user = UserModel::fromJson(*user);
  return d;
}

AuthResponseModel AuthResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  AuthResponseModel r;
  r.success = model::flag(obj, "success");
  r.message = model::text(obj, "message");
  // A response without "data" still gives a model, with empty tokens and a default user, so
  // callers must look at success or the tokens.
  if (const auto* data = json::optObject(obj, "data")) r.data = AuthResponseData::fromJson(*data);
  return r;
}

}  // namespace plannora
