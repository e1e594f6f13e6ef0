#pragma once
// mapAuthFailureReason: the "reason" of an "auth_failed" event from a failure's text: lower-cased,
// "password" -> "wrong_password"; "already", "in use" or "exists" -> "email_in_use"; "cancel" ->
// "sso_cancelled"; "network" or "connection" -> "network"; anything else as it came, without
// any e-mail address (AnalyticsEvents::mapAuthFailureReason).
//
// Threading: any.
#include <string>

namespace plannora {

std::string mapAuthFailureReason(const std::string& message);

}  // namespace plannora
