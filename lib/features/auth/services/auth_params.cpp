/*
 * Turns the parameters of sign-in, social sign-in, guest sign-up and password reset into JSON
 * request bodies, with no state shared between them.
 */
#include "lib/features/auth/services/auth_params.h"

namespace plannora {

namespace {
// Missing and empty count as the same, so a guestSessionId of "" is left out of the body just like
// an unset one.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }
}  // namespace

boost::json::object LoginParams::toJson() const {
  boost::json::object body{{"provider", provider}, {"email", email}, {"password", password}, {"device", "MOBILE"}};
  if (present(guestSessionId)) body["guestSessionId"] = *guestSessionId;
  return body;
}

CustomSocialUser CustomSocialUser::copyWith(const Changes& changes) const {
  // A change that is not set keeps the present value; fields other than role and guestSessionId
  // are carried over as they are.
  CustomSocialUser copy = *this;
  if (changes.role) copy.role = *changes.role;
  if (changes.guestSessionId) copy.guestSessionId = *changes.guestSessionId;
  return copy;
}

boost::json::object CustomSocialUser::toJson() const {
  boost::json::object body{{"accessToken", accessToken}, {"provider", provider}, {"role", role}};
  if (present(guestSessionId)) body["guestSessionId"] = *guestSessionId;
  return body;
}

boost::json::object GuestSignupParams::toJson() const {
  // The key style differs between bodies, first_name here but newPassword below, so take each key
  // as written.
  return {{"type", type},   {"first_name", firstName}, {"last_name", lastName},
          {"email", email}, {"password", password},    {"role", role}};
}

boost::json::object ResetPasswordParams::toJson() const {
  return {{"otp", otp}, {"newPassword", newPassword}, {"email", email}};
}

}  // namespace plannora
