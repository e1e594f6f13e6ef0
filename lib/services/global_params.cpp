/*
 * Builds the JSON objects that the global operations send, one per parameter record. The profile
 * update leaves out empty fields, while the other records write their keys even when the values
 * are empty.
 */
#include "lib/services/global_params.h"

namespace plannora {

boost::json::object RefreshTokenRequestParams::toJson() const { return {{"refreshToken", refreshToken}}; }

boost::json::object VerifyEmailParams::toJson() const { return {{"otp", otp}, {"email", email}}; }

boost::json::object ProfileUpdateParams::toJson() const {
  boost::json::object json;
  // With just firstName set to Ada the result is {"first_name":"Ada"}; an empty name therefore
  // cannot be sent to clear the old one.
  if (!picture.empty()) json["picture"] = picture;
  if (!firstName.empty()) json["first_name"] = firstName;
  if (!lastName.empty()) json["last_name"] = lastName;
  return json;
}

boost::json::object UpdateUserLoginFlowParams::toJson() const { return {{"login_flow", loginFlow}}; }

boost::json::object UpdateUserFCMTokenParams::toJson() const { return {{"fcm_token", fcmToken}}; }

boost::json::object UpdateThemeParams::toJson() const {
  return {{"dark_mode", std::string(wireString(darkMode))}};
}

boost::json::object ExportPDFParams::toJson() const {
  return {{"start_date", startDate}, {"end_date", endDate}, {"type", type}, {"start_day", startDay}};
}

}  // namespace plannora
