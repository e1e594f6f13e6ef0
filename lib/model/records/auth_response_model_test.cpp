/*
 * Three tests pin down how the sign-in answer is read and compared. The first two pass JSON text
 * through json::decode into AuthResponseModel::fromJson: one compares the whole result with an
 * expected model, the other expects an exception. The third alters one field at a time to show
 * that operator== notices it, because the first test's EXPECT_EQ can report a misread field only
 * if equality looks at that field.
 */
#include "lib/model/records/auth_response_model.h"

#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace plannora {
namespace auth_response_model_test {
namespace {

TEST(AuthResponseModel, Reader) {
  struct Case {
    const char* note;
    const char* json;
    AuthResponseModel expected;
  };
  // Starting from UserModel::empty leaves the members that the JSON below omits at their empty
  // values, so just the differences are set here.
  UserModel ada = UserModel::empty;
  ada.id = "u1";
  ada.email = "ada@example.com";
  ada.emailVerified = true;
  ada.loginFlow = true;  // "login_flow" missing reads as true
  // The full answer also carries "path" and "statusCode", which the model has no members for; the
  // row passes because unknown keys are ignored.
  const Case cases[] = {
      {"everything missing: defaults, the empty user, not an error", "{}", {}},
      {"no data: empty tokens, unverified, the empty user", R"({"success":true,"message":"E-mail changed"})",
       {.success = true, .message = "E-mail changed"}},
      {"nulls count as missing",
       R"({"success":null,"message":null,"data":{"accessToken":null,"expiresIn":null,"email_verified":null,"user":null}})",
       {}},
      {"a full answer",
       R"({"success":true,"message":"E-mail verified","path":"/auth/verify-otp/email","statusCode":200,
           "data":{"accessToken":"a1","refreshToken":"r1","expiresIn":"900","email_verified":true,
                   "user":{"id":"u1","email":"ada@example.com","email_verified":true}}})",
       {.success = true,
        .message = "E-mail verified",
        .data = {.accessToken = "a1", .refreshToken = "r1", .expiresIn = "900", .emailVerified = true, .user = ada}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(AuthResponseModel::fromJson(json::decode(c.json)), c.expected);
  }
}

TEST(AuthResponseModel, WrongKindsFailTheWholeRead) {
  // Wrong kinds are placed at each depth: the envelope, "data" and "user". "expiresIn" fails as
  // the number 900 although the text "900" is accepted above. Null is absent from these rows
  // because it counts as missing.
  const char* cases[] = {
      R"([])",
      R"("ok")",
      R"({"success":"true"})",
      R"({"message":3})",
      R"({"data":[]})",
      R"({"data":"tokens"})",
      R"({"data":{"accessToken":1}})",
      R"({"data":{"refreshToken":false}})",
      R"({"data":{"expiresIn":900}})",
      R"({"data":{"email_verified":"yes"}})",
      R"({"data":{"user":[]}})",
      R"({"data":{"user":{"first_name":7}}})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_THROW(AuthResponseModel::fromJson(json::decode(json)), JsonTypeError);
  }
}

TEST(AuthResponseModel, EqualityCoversEveryField) {
  const AuthResponseModel base{.success = true, .message = "m", .data = {.accessToken = "a", .refreshToken = "r"}};
  // Works on a copy, so base stays intact and each comparison differs from it in a single field.
  auto changed = [&](auto change) {
    AuthResponseModel copy = base;
    change(copy);
    return copy;
  };
  EXPECT_NE(base, changed([](auto& m) { m.success = false; }));
  EXPECT_NE(base, changed([](auto& m) { m.message = "n"; }));
  EXPECT_NE(base, changed([](auto& m) { m.data.accessToken = "b"; }));
  EXPECT_NE(base, changed([](auto& m) { m.data.refreshToken = "s"; }));
  EXPECT_NE(base, changed([](auto& m) { m.data.expiresIn = "1"; }));
  EXPECT_NE(base, changed([](auto& m) { m.data.emailVerified = true; }));
  EXPECT_NE(base, changed([](auto& m) { m.data.user.id = "u"; }));
  // The control case: an untouched copy must compare equal, otherwise an operator== that returned
  // false throughout would pass the checks above.
  EXPECT_EQ(base, changed([](auto&) {}));
}

}  // namespace
}  // namespace auth_response_model_test
}  // namespace plannora
