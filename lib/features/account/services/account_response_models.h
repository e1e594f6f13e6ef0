#pragma once
// The answers of the account's own change requests.
//   ChangeEmailResponseModel     {"success", "path", "statusCode", "data" (a text)}; missing keys
//                                read as false, "", -1 and ""
//   ChangePasswordResponseModel  no fields: any body is accepted
//
// Lifetime: plain values. Threading: any.
#include <string>

#include <boost/json/value.hpp>

namespace plannora {

struct ChangeEmailResponseModel {
  bool success = false;
  std::string path;
  int statusCode = -1;
  std::string data;
  // Throws JsonTypeError when a key holds a value of another kind.
  static ChangeEmailResponseModel fromJson(const boost::json::value& json);
  bool operator==(const ChangeEmailResponseModel&) const = default;
};

struct ChangePasswordResponseModel {
  static ChangePasswordResponseModel fromJson(const boost::json::value&) { return {}; }
  bool operator==(const ChangePasswordResponseModel&) const = default;
};

}  // namespace plannora
