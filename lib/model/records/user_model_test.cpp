/*
 * Checks the account and profile readers, and what the account's two written forms leave out. The
 * account is read from JSON text, written, and in one test read back to show what survives
 * storage. The profile tests follow a nested answer down to single fields and check that an error
 * deep inside comes back out.
 */
#include "lib/model/records/user_model.h"

#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace plannora {
namespace user_model_test {
namespace {

TEST(UserModel, ReaderDefaults) {
  struct Case {
    const char* json;
    bool loginFlow;
    UserTypes role;
    AuthLoginMethodEnums provider;
  } cases[] = {
      {R"({})", true, UserTypes::student, AuthLoginMethodEnums::none},
      {R"({"login_flow":false,"role":"PARENT","provider":"email_password"})", false, UserTypes::parent,
       AuthLoginMethodEnums::emailPassword},
      {R"({"role":"ADMIN","provider":"yahoo"})", true, UserTypes::student, AuthLoginMethodEnums::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto u = UserModel::fromJson(json::decode(c.json));
    EXPECT_EQ(u.loginFlow, c.loginFlow);
    EXPECT_EQ(u.userType, c.role);
    EXPECT_EQ(u.provider, c.provider);
  }
  // The default record differs from a read of {}, which gives true in the first case above.
  EXPECT_FALSE(UserModel::empty.loginFlow);
}

TEST(UserModel, StoredFormRoundTripsWithoutTheBadge) {
  auto u = UserModel::fromJson(json::decode(
      R"({"id":"u1","email":"a@b.co","first_name":"Ann","role":"PARENT","provider":"microsoft","followup_badge_count":4})"));
  auto stored = u.toJson();
  EXPECT_FALSE(stored.contains("followup_badge_count"));
  EXPECT_EQ(stored.at("provider").as_string(), "microsoft");
  EXPECT_EQ(stored.at("role").as_string(), "PARENT");
  auto back = UserModel::fromJson(stored);
  EXPECT_EQ(back.followupBadgeCount, 0);
  // The badge count is the one difference expected after the round trip, so restoring it by hand
  // must make the records equal. The input has no password, which would otherwise be lost as well.
  back.followupBadgeCount = 4;
  EXPECT_EQ(back, u);
  EXPECT_FALSE(u.toPostHogUserJson().contains("login_flow"));
}

TEST(UserModel, PasswordIsNeverWrittenOut) {
  auto u = UserModel::fromJson(json::decode(R"({"id":"u1","password":"S3cret!"})"));
  // The reader does keep the password in memory; only the written forms drop it.
  EXPECT_EQ(u.password, "S3cret!");
  EXPECT_EQ(u.toJson().at("password").as_string(), "");
  EXPECT_FALSE(u.toPostHogUserJson().contains("password"));
  std::vector<std::string> keys;
  for (const auto& kv : u.toJson()) keys.emplace_back(kv.key());
  // Comparing the full list also pins the key order, and a key newly added to the stored form
  // fails here until it is listed.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "email", "password", "first_name", "last_name", "email_verified",
                                            "provider", "picture", "dob", "createdAt", "updatedAt", "login_flow",
                                            "role"}));
}

TEST(ProfileResponseModel, ReadsNestedRecordsAndDefaults) {
  auto r = ProfileResponseModel::fromJson(json::decode(
      R"({"success":true,"data":{"user":{"id":"u"},"aggregate":{"streak":3,"lastSevenDayscompletedTasks":5},
          "subject_practice_states":{"id":2,"subject_one_tasks":"7"}}})"));
  EXPECT_EQ(r.data.userInfo.id, "u");
  EXPECT_EQ(r.data.activityStatus.streak, 3);
  EXPECT_EQ(r.data.activityStatus.lastSevenDaysCompletedTasks, 5);
  // The practice counts are texts, so "7" stays a string, while the streak above is a number.
  EXPECT_EQ(r.data.subjectPracticeStates.subjectOneTasks, "7");
  EXPECT_EQ(ProfileResponseModel::fromJson(json::decode("{}")).data, ProfileData::empty);
  EXPECT_EQ(RefreshTokenResponseModel::fromJson(json::decode("{}")).statusCode, -1);
  // A count sent as text is refused, not converted, and the error passes from the activity reader
  // through the profile reader to the envelope's caller.
  EXPECT_THROW(ProfileResponseModel::fromJson(json::decode(R"({"data":{"aggregate":{"streak":"3"}}})")), JsonTypeError);
}

}  // namespace
}  // namespace user_model_test
}  // namespace plannora
