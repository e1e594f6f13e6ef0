/*
 * Checks the reader of the extraction envelope: its defaults, the untouched "data" value, the
 * kinds it refuses, and equality. Inputs are decoded from JSON text, so each case runs the decoder
 * as well as the reader.
 */
#include "lib/model/records/upload_schedule_api_response.h"

#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace plannora {
namespace upload_schedule_api_response_test {
namespace {

TEST(UploadScheduleApiResponse, ReadsTheEnvelopeAndKeepsDataAsSent) {
  struct Case {
    const char* note;
    const char* json;
    bool success;
    const char* message;
    const char* data;  // encoded
  } cases[] = {
      {"everything missing", "{}", false, "", "null"},
      {"nulls count as missing", R"({"success":null,"message":null,"data":null})", false, "", "null"},
      {"a list of extracted classes",
       R"({"success":true,"message":"Extracted","data":[{"name":"Maths","days":["Monday"],"start":"9:00"}]})", true,
       "Extracted", R"([{"name":"Maths","days":["Monday"],"start":"9:00"}])"},
      {"an object in data stays an object", R"({"success":true,"data":{"tasks":[]}})", true, "", R"({"tasks":[]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto r = UploadScheduleApiResponse::fromJson(json::decode(c.json));
    EXPECT_EQ(r.success, c.success);
    EXPECT_EQ(r.message, c.message);
    // Compared as encoded text, so a missing key and an explicit null both have to come out as
    // "null".
    EXPECT_EQ(json::encode(r.data), c.data);
  }
}

TEST(UploadScheduleApiResponse, WrongKindsFailTheRead) {
  // The first two fail because the root is not an object. The others fail on a field: 1 is not
  // taken as true, and neither a list nor false is taken as text.
  const char* cases[] = {R"([])", R"(null)", R"({"success":1})", R"({"message":["x"]})", R"({"message":false})"};
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_THROW(UploadScheduleApiResponse::fromJson(json::decode(json)), JsonTypeError);
  }
}

TEST(UploadScheduleApiResponse, EqualityCoversEveryField) {
  // Each unequal case below differs from this record in exactly one field, so a field left out of
  // the comparison would fail its own line.
  const auto base = UploadScheduleApiResponse::fromJson(json::decode(R"({"success":true,"message":"m","data":[1]})"));
  EXPECT_EQ(base, UploadScheduleApiResponse::fromJson(json::decode(R"({"success":true,"message":"m","data":[1]})")));
  EXPECT_NE(base, UploadScheduleApiResponse::fromJson(json::decode(R"({"success":false,"message":"m","data":[1]})")));
  EXPECT_NE(base, UploadScheduleApiResponse::fromJson(json::decode(R"({"success":true,"message":"n","data":[1]})")));
  EXPECT_NE(base, UploadScheduleApiResponse::fromJson(json::decode(R"({"success":true,"message":"m","data":[2]})")));
}

}  // namespace
}  // namespace upload_schedule_api_response_test
}  // namespace plannora
