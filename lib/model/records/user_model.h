#pragma once
// UserModel: the signed-in account. Its writer is also the format in which the account is
// kept in secure local storage. ProfileData and its parts: the profile endpoint's payload.
//
// Lifetime: plain values. Threading: any.
#include <string>

#include <boost/json.hpp>

#include "lib/model/enums/user_types.h"

namespace plannora {

struct UserModel {
  std::string id;
  std::string email;
  std::string password;
  std::string firstName;
  std::string lastName;
  bool emailVerified = false;
  AuthLoginMethodEnums provider = AuthLoginMethodEnums::none;
  std::string picture;
  std::string dob;
  std::string createdAt;
  std::string updatedAt;
  bool loginFlow = false;  // a read without "login_flow" gives true
  UserTypes userType = UserTypes::student;
  int followupBadgeCount = 0;

  static UserModel fromJson(const boost::json::value& json);
  // The stored account: every field but the badge count. The password is written empty: a
  // secret is never kept in the (unencrypted) keychain file.
  boost::json::object toJson() const;
  // The properties handed to the analytics service: toJson() without "login_flow" and without
  // "password".
  boost::json::object toPostHogUserJson() const;

  // Every text empty, both flags false, role student.
  static const UserModel empty;

  bool operator==(const UserModel&) const = default;
};

struct ActivityStatus {
  int streak = 0;
  int nextSevenDaysPendingTask = 0;
  int nextSevenDaysTotalTasks = 0;
  int overDueTasks = 0;
  int lastSevenDaysCompletedTasks = 0;

  static ActivityStatus fromJson(const boost::json::value& json);
  bool operator==(const ActivityStatus&) const = default;
};

// The two subjects practised most; the task counts arrive as texts.
struct SubjectPracticeState {
  int id = 0;
  std::string subjectOneName;
  std::string subjectTwoName;
  std::string subjectOneTasks;
  std::string subjectTwoTasks;
  std::string subjectOneColor;
  std::string subjectTwoColor;

  static SubjectPracticeState fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const SubjectPracticeState&) const = default;
};

struct ProfileData {
  UserModel userInfo;
  ActivityStatus activityStatus;
  SubjectPracticeState subjectPracticeStates;

  static ProfileData fromJson(const boost::json::value& json);
  static const ProfileData empty;
  bool operator==(const ProfileData&) const = default;
};

// Envelopes of the account endpoints: success false, texts empty, status code -1 when missing.
struct ProfileResponseModel {
  bool success = false;
  std::string message;
  ProfileData data;
  static ProfileResponseModel fromJson(const boost::json::value& json);
  bool operator==(const ProfileResponseModel&) const = default;
};

struct UpdateProfileResponseModel {
  bool success = false;
  std::string message;
  UserModel data;
  static UpdateProfileResponseModel fromJson(const boost::json::value& json);
  bool operator==(const UpdateProfileResponseModel&) const = default;
};

struct LogoutResponseModel {
  bool success = false;
  std::string path;
  int statusCode = -1;
  std::string data;
  static LogoutResponseModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const LogoutResponseModel&) const = default;
};

struct EmailVerificationStateData {
  bool emailVerified = false;
  static EmailVerificationStateData fromJson(const boost::json::value& json);
  bool operator==(const EmailVerificationStateData&) const = default;
};

struct ResendEmailResponseModel {
  bool success = false;
  std::string message;
  EmailVerificationStateData data;
  static ResendEmailResponseModel fromJson(const boost::json::value& json);
  static const ResendEmailResponseModel empty;
  bool operator==(const ResendEmailResponseModel&) const = default;
};

struct RefreshTokenData {
  std::string accessToken;
  std::string refreshToken;
  static RefreshTokenData fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const RefreshTokenData&) const = default;
};

struct RefreshTokenResponseModel {
  bool success = false;
  std::string path;
  int statusCode = -1;
  RefreshTokenData data;
  static RefreshTokenResponseModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  static const RefreshTokenResponseModel empty;
  bool operator==(const RefreshTokenResponseModel&) const = default;
};

}  // namespace plannora
