#pragma once
// AuthResponseModel: the backend's answer to a sign-in or an e-mail code check, the envelope
// around AuthResponseData (the session's tokens and the account). Read from the server only;
// it has no writer.
//
// A missing or null key takes its default: a missing "data" gives empty tokens, an unverified
// e-mail and the empty user, not an error. A value of the wrong JSON kind throws JsonTypeError.
//
// Lifetime: plain values. Threading: any.
#include <string>

#include <boost/json.hpp>

#include "lib/model/records/user_model.h"

namespace plannora {

struct AuthResponseData {
  std::string accessToken;
  std::string refreshToken;
  std::string expiresIn;  // seconds, as text
  bool emailVerified = false;
  UserModel user;  // the empty user when missing

  static AuthResponseData fromJson(const boost::json::value& json);
  bool operator==(const AuthResponseData&) const = default;
};

struct AuthResponseModel {
  bool success = false;
  std::string message;
  AuthResponseData data;

  static AuthResponseModel fromJson(const boost::json::value& json);
  bool operator==(const AuthResponseModel&) const = default;
};

}  // namespace plannora
