/*
 * Reads the account, the profile payload and the envelopes of the account endpoints, and writes
 * those that have a JSON form. An envelope reader starts from default data and replaces it only
 * when a "data" object is present, handing that object to the nested record's own reader. An error
 * inside a nested record is not caught here, so it fails the whole read. Both written forms of the
 * account come from one shared writer, which keeps their common keys and order the same.
 */
#include "lib/model/records/user_model.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

// These hold the members' own defaults, which are not always what a read of {} gives:
// UserModel::empty has loginFlow false, while the reader sets it to true.
const UserModel UserModel::empty{};
const ProfileData ProfileData::empty{};
const ResendEmailResponseModel ResendEmailResponseModel::empty{};
const RefreshTokenResponseModel RefreshTokenResponseModel::empty{};

using model::flag;
using model::int32;
using model::text;

UserModel UserModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  UserModel u;
  u.id = text(obj, "id");
  u.email = text(obj, "email");
  u.password = text(obj, "password");
  u.firstName = text(obj, "first_name");
  u.lastName = text(obj, "last_name");
  u.emailVerified = flag(obj, "email_verified");
  u.provider = getAuthLoginMethodFromString(text(obj, "provider"));
  u.picture = text(obj, "picture");
  u.dob = text(obj, "dob");
  u.createdAt = text(obj, "createdAt");
  u.updatedAt = text(obj, "updatedAt");
  // Absent means true here, against a member default of false, so an account read from {} is not
  // equal to UserModel::empty.
  u.loginFlow = flag(obj, "login_flow", true);
  // A role that is not recognised, such as "ADMIN", becomes student instead of failing the read; a
  // role that is not a text still throws.
  u.userType = enumFromWire<UserTypes>(text(obj, "role")).value_or(UserTypes::student);
  u.followupBadgeCount = int32(obj, "followup_badge_count");
  return u;
}

namespace {
// The password never leaves memory: the stored record keeps the key with an empty value, and
// the analytics properties leave it out.
json::ObjectWriter userWriter(const UserModel& u, bool forStorage) {
  // Keys appear in the order they are put, and the tests compare that order for the stored form.
  // The badge count is put in neither form, so an account read back from storage has a count of 0.
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("id", u.id).put("email", u.email);
  if (forStorage) w.put("password", "");
  w.put("first_name", u.firstName)
      .put("last_name", u.lastName)
      .put("email_verified", u.emailVerified)
      .put("provider", std::string(wireString(u.provider)))
      .put("picture", u.picture)
      .put("dob", u.dob)
      .put("createdAt", u.createdAt)
      .put("updatedAt", u.updatedAt);
  if (forStorage) w.put("login_flow", u.loginFlow);
  w.put("role", std::string(wireString(u.userType)));
  return w;
}
}  // namespace

boost::json::object UserModel::toJson() const { return userWriter(*this, true).take(); }
boost::json::object UserModel::toPostHogUserJson() const { return userWriter(*this, false).take(); }

ActivityStatus ActivityStatus::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Filled by position, and all five are ints, so the order must follow the declaration. The last
  // key has a lower-case "c" in "completed", unlike the member; key lookup is case-sensitive, so
  // changing its spelling would read 0 from the same answer.
  return {int32(obj, "streak"), int32(obj, "nextSevenDaysPendingTask"), int32(obj, "nextSevenDaysTotalTasks"),
          int32(obj, "overDueTasks"), int32(obj, "lastSevenDayscompletedTasks")};
}

SubjectPracticeState SubjectPracticeState::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Filled by position in declaration order: names, then tasks, then colours, with subject one
  // before subject two in each pair. The six texts are interchangeable to the compiler.
  return {int32(obj, "id"),
          text(obj, "subject_one_name"),
          text(obj, "subject_two_name"),
          text(obj, "subject_one_tasks"),
          text(obj, "subject_two_tasks"),
          text(obj, "subject_one_color"),
          text(obj, "subject_two_color")};
}

boost::json::object SubjectPracticeState::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("id", id)
      .put("subject_one_name", subjectOneName)
      .put("subject_two_name", subjectTwoName)
      .put("subject_one_tasks", subjectOneTasks)
      .put("subject_two_tasks", subjectTwoTasks)
      .put("subject_one_color", subjectOneColor)
      .put("subject_two_color", subjectTwoColor);
  return w.take();
}

ProfileData ProfileData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Each part is read independently, so an answer with only "aggregate" leaves the user and the
  // practice states at their defaults.
  ProfileData p;
  if (const auto* user = json::optObject(obj, "user")) p.userInfo = UserModel::fromJson(*user);
  if (const auto* aggregate = json::optObject(obj, "aggregate")) p.activityStatus = ActivityStatus::fromJson(*aggregate);
  if (const auto* states = json::optObject(obj, "subject_practice_states")) {
    p.subjectPracticeStates = SubjectPracticeState::fromJson(*states);
  }
  return p;
}

ProfileResponseModel ProfileResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ProfileResponseModel r{flag(obj, "success"), text(obj, "message"), ProfileData::empty};
  if (const auto* data = json::optObject(obj, "data")) r.data = ProfileData::fromJson(*data);
  return r;
}

UpdateProfileResponseModel UpdateProfileResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // An absent and an empty "data" differ: {} keeps UserModel::empty with loginFlow false, while
  // {"data":{}} goes through the reader, which sets loginFlow to true.
  UpdateProfileResponseModel r{flag(obj, "success"), text(obj, "message"), UserModel::empty};
  if (const auto* data = json::optObject(obj, "data")) r.data = UserModel::fromJson(*data);
  return r;
}

LogoutResponseModel LogoutResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Here "data" is a plain text, not a nested record as in the other envelopes, so an object under
  // that key fails the read.
  return {flag(obj, "success"), text(obj, "path"), int32(obj, "statusCode", -1), text(obj, "data")};
}

boost::json::object LogoutResponseModel::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("success", success).put("path", path).put("statusCode", statusCode).put("data", data);
  return w.take();
}

EmailVerificationStateData EmailVerificationStateData::fromJson(const boost::json::value& value) {
  return {flag(json::asObject(value), "email_verified")};
}

ResendEmailResponseModel ResendEmailResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // The empty braces give emailVerified false until a "data" object replaces it.
  ResendEmailResponseModel r{flag(obj, "success"), text(obj, "message"), {}};
  if (const auto* data = json::optObject(obj, "data")) r.data = EmailVerificationStateData::fromJson(*data);
  return r;
}

RefreshTokenData RefreshTokenData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {text(obj, "accessToken"), text(obj, "refreshToken")};
}

boost::json::object RefreshTokenData::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("accessToken", accessToken).put("refreshToken", refreshToken);
  return w.take();
}

RefreshTokenResponseModel RefreshTokenResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  RefreshTokenResponseModel r{flag(obj, "success"), text(obj, "path"), int32(obj, "statusCode", -1), {}};
  if (const auto* data = json::optObject(obj, "data")) r.data = RefreshTokenData::fromJson(*data);
  return r;
}

boost::json::object RefreshTokenResponseModel::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  // Written as a nested object even when the answer carried none, so the output reads back through
  // the same nested reader.
  w.put("success", success).put("path", path).put("statusCode", statusCode).put("data", data.toJson());
  return w.take();
}

}  // namespace plannora
