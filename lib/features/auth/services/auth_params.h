#pragma once
// The request records of sign-in, sign-up and password reset. Each toJson() is the request
// body with its keys in the order the backend documents them.
//
//   LoginParams{.email = "a@b.co", .password = "Secret1!", .provider = "email"}.toJson()
//     -> {"provider":"email","email":"a@b.co","password":"Secret1!","device":"MOBILE"}
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/services/global_params.h"

namespace plannora {

// E-mail sign-in. "guestSessionId" is written last, and only when it is not empty; "device" is
// always "MOBILE".
struct LoginParams {
  std::string email;
  std::string password;
  std::string provider = "email";
  std::optional<std::string> guestSessionId;
  boost::json::object toJson() const;
  bool operator==(const LoginParams&) const = default;
};

// The result of a Google or Apple sign-in, and the body of the social sign-in request:
// {"accessToken", "provider", "role", "guestSessionId"}; the display name is never sent and an
// absent or empty guest session id leaves its key out.
struct CustomSocialUser {
  std::string accessToken;  // the provider's identity token
  std::string provider;     // "google" or "apple"
  std::optional<std::string> displayName;
  std::string role;  // "USER" or "PARENT"
  std::optional<std::string> guestSessionId;

  struct Changes {
    std::optional<std::string> role;
    std::optional<std::optional<std::string>> guestSessionId;
  };
  CustomSocialUser copyWith(const Changes& changes) const;
  boost::json::object toJson() const;
  bool operator==(const CustomSocialUser&) const = default;
};

// Sign-up, of a new account ("/auth/signup") or of the current guest ("/guest/signup"). All six
// keys are always written: "type", "first_name", "last_name" ("" when there is none), "email",
// "password", "role".
struct GuestSignupParams {
  std::string type = "email";
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string password;
  std::string role = "USER";
  boost::json::object toJson() const;
  bool operator==(const GuestSignupParams&) const = default;
};
using RegisterParams = GuestSignupParams;

// The address a reset code goes to; sent as the query parameter "email".
struct ForgotSendResetLinkParams {
  std::string email;
  bool operator==(const ForgotSendResetLinkParams&) const = default;
};

// The reset-code check: {"otp", "email"}, the e-mail code body.
using VerifyOtpParams = VerifyEmailParams;

// {"otp", "newPassword", "email"}
struct ResetPasswordParams {
  std::string otp;
  std::string newPassword;
  std::string email;
  boost::json::object toJson() const;
  bool operator==(const ResetPasswordParams&) const = default;
};

}  // namespace plannora
