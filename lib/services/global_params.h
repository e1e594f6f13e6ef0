#pragma once
// The parameter records of the global operations; each toJson() is the request body (or the
// query of the PDF download), keys in writing order.
#include <string>

#include <boost/json/object.hpp>

#include "lib/model/enums/date_format_enum.h"

namespace plannora {

// {"refreshToken": token}
struct RefreshTokenRequestParams {
  std::string refreshToken;
  boost::json::object toJson() const;
  bool operator==(const RefreshTokenRequestParams&) const = default;
};

// {"otp", "email"}, both always written.
struct VerifyEmailParams {
  std::string otp;
  std::string email;
  boost::json::object toJson() const;
  bool operator==(const VerifyEmailParams&) const = default;
};

// "picture", "first_name", "last_name", each only when not empty.
struct ProfileUpdateParams {
  std::string picture;
  std::string firstName;
  std::string lastName;
  boost::json::object toJson() const;
  bool operator==(const ProfileUpdateParams&) const = default;
};

// {"login_flow": flag}
struct UpdateUserLoginFlowParams {
  bool loginFlow = false;
  boost::json::object toJson() const;
  bool operator==(const UpdateUserLoginFlowParams&) const = default;
};

// {"fcm_token": token}
struct UpdateUserFCMTokenParams {
  std::string fcmToken;
  boost::json::object toJson() const;
  bool operator==(const UpdateUserFCMTokenParams&) const = default;
};

// {"dark_mode": "SYSTEM_DEFAULT" | "ON" | "OFF"}
struct UpdateThemeParams {
  ThemeModeEnum darkMode = ThemeModeEnum::systemDefault;
  boost::json::object toJson() const;
  bool operator==(const UpdateThemeParams&) const = default;
};

// {"start_date", "end_date", "type", "start_day"}, all always written; the download's query.
struct ExportPDFParams {
  std::string startDate;
  std::string endDate;
  std::string type;
  std::string startDay;
  boost::json::object toJson() const;
  bool operator==(const ExportPDFParams&) const = default;
};

}  // namespace plannora
