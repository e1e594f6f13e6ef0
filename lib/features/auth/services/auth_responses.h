#pragma once
// The answers of sign-up and of the password-reset requests: {"success", "message"}; a missing
// key takes false or "", a value of the wrong JSON kind throws JsonTypeError.
//
// Lifetime: plain values. Threading: any.
#include <string>

#include <boost/json/value.hpp>

namespace plannora {

struct RegisterResponseModel {
  bool success = false;
  std::string message;
  static RegisterResponseModel fromJson(const boost::json::value& json);
  bool operator==(const RegisterResponseModel&) const = default;
};

struct ForgetPasswordResponseModel {
  bool success = false;
  std::string message;
  static ForgetPasswordResponseModel fromJson(const boost::json::value& json);
  bool operator==(const ForgetPasswordResponseModel&) const = default;
};

}  // namespace plannora
