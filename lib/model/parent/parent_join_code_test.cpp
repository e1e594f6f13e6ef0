/*
 * Checks the records used for linking a student: children, join codes, polling status, request
 * parameters and response envelopes. Tests that depend on the time pin the clock with FixedNow,
 * and the join-code test also moves it forward to show that a stored code keeps ageing. Request
 * parameters are compared as encoded text, which fixes their key order as well as their values.
 */
#include "lib/model/parent/parent_join_code.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/parent/parent_request_params.h"
#include "platform/core/json.h"

namespace plannora {
namespace parent_join_code_test {
namespace {

using namespace std::chrono_literals;

// The count covers all four list elements, including the object without a color and the number 7,
// while only the two usable colors are collected.
TEST(Children, SubjectsSchoolAndCreatedAt) {
  auto c = Children::fromJson(json::decode(
      R"({"child_id":"c1","first_name":"Emma","last_name":"","school":"Hill High",
          "subjects":["#111111",{"color":"#222222"},{"name":"Art"},7],"created_at":"2025-03-03T10:00:00"})"));
  EXPECT_EQ(c.subjectColors, (std::vector<std::string>{"#111111", "#222222"}));
  EXPECT_EQ(c.subjectCount, 4);
  EXPECT_EQ(c.school, "Hill High");
  EXPECT_EQ(c.createdAt, "2025-03-03T10:00:00");
  EXPECT_EQ(c.getChildName(), "Emma ");
  // When "subjects" is not a list, the count comes from subject_count instead.
  EXPECT_EQ(Children::fromJson(json::decode(R"({"subjects":"x","subject_count":2})")).subjectCount, 2);
  EXPECT_TRUE(Children::fromJson(json::decode(R"({"subjects":{"a":1}})")).subjectColors.empty());
  // school_name wins over school when both are present.
  EXPECT_EQ(Children::fromJson(json::decode(R"({"school_name":"A","school":"B"})")).school, "A");
  EXPECT_EQ((Children{.grade = "Year 9", .school = "Hill"}).gradeAndSchoolLabel(), "Year 9 · Hill");
  EXPECT_EQ((Children{.childName = "Sam"}).getChildName(), "Sam");
}

// Now is noon on 1 April. A link 59 minutes old and one dated tomorrow both read "just now"; one
// from 3 March shows its month and year. Empty or unparsable dates give no label.
TEST(Children, LinkedLabel) {
  FixedNow now("Europe/London", 2025, 4, 1, 12);
  struct Case {
    const char* createdAt;
    const char* label;
  } cases[] = {
      {"2025-04-01T11:01:00", "Linked just now"},
      {"2025-04-02T09:00:00", "Linked just now"},
      {"2025-03-03T10:00:00", "Linked Mar 2025"},
      {"", ""},
      {"yesterday", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.createdAt);
    EXPECT_EQ((Children{.createdAt = c.createdAt}).linkedLabel(), c.label);
  }
}

TEST(ParentJoinCode, ExpiryFollowsTheDeviceClock) {
  // The device clock is an hour ahead of the server.
  FixedNow now("UTC", 2025, 4, 1, 13);
  auto code = ParentJoinCode::fromJson(json::decode(
      R"({"id":"j","code":"ABC","expires_at":"2025-04-01T12:10:00Z","server_time":"2025-04-01T12:00:00Z"})"));
  // The local expiry is 13:10. Comparing expires_at directly with the device clock would give
  // minus 50 minutes, an already expired code.
  EXPECT_EQ(code.remaining(DateTime::now()), 10min);
  EXPECT_EQ(code.timeUntilRefresh(DateTime::now()), 10min - 30s);
  // After 9:30 the code has 30 seconds left, which equals the buffer: the exact point at which it
  // stops being reusable.
  EXPECT_EQ(code.timeUntilRefresh(DateTime::now().add(9min + 30s)), 0s);
  auto stored = ParentJoinCode::fromJson(code.toJson());
  // ParentJoinCode's equality covers id, code, status and the two expiries, so this says nothing
  // about the URL, the QR payload or the buffer.
  EXPECT_EQ(stored, code);
  EXPECT_FALSE(code.toJson().contains("server_time"));
  now.clock().advance(5min);
  // Five minutes must be gone from the stored code; ten would mean that reading it back restarts
  // its life.
  EXPECT_EQ(ParentJoinCode::fromJson(code.toJson()).remaining(DateTime::now()), 5min);
  // Without a server time the code lives until its own expiry.
  auto noServer = ParentJoinCode::fromJson(json::decode(R"({"expires_at":"2025-04-01T14:00:00Z"})"));
  EXPECT_EQ(noServer.localExpiresAt, noServer.expiresAt);
  EXPECT_THROW(ParentJoinCode::fromJson(json::decode(R"({"id":"j"})")), JsonTypeError);
  // expires_at is given here, so the throw comes from the missing created_at.
  EXPECT_THROW(ParentInvitation::fromJson(json::decode(R"({"expires_at":"2025-04-01T14:00:00Z"})")), JsonTypeError);
}

TEST(ParentJoinCodeStatus, ScanAndConnection) {
  auto s = ParentJoinCodeStatus::fromJson(json::decode(
      R"({"id":"j","stage":"CONNECTED","scan":{"student":{"first_name":"Emma","name":"Emma J"}},
          "connection":{"student":{"id":"c1","name":"Emma J"}}})"));
  EXPECT_EQ(s.stage, ParentJoinCodeStage::connected);
  EXPECT_EQ(s.scannedFirstName, "Emma");
  // ASSERT guards the dereferences below.
  ASSERT_TRUE(s.connectedChild);
  EXPECT_EQ(s.connectedChild->childId, "c1");
  // The connection has no connected_at, so the child's date is empty, and with it the linked
  // label.
  EXPECT_EQ(s.connectedChild->createdAt, "");
  EXPECT_EQ(s.connectedChild->linkedLabel(), "");
  // A stage without any connection object leaves the child unset.
  EXPECT_FALSE(ParentJoinCodeStatus::fromJson(json::decode(R"({"stage":"NEW"})")).connectedChild);
}

// An empty child id is dropped like an absent one, the filter "all" is not sent, and thisWeek goes
// out as "week". An empty note is still sent, unlike an empty name or e-mail.
TEST(ParentRequestParams, QueryAndBodyKeys) {
  struct Case {
    const char* note;
    boost::json::object json;
    const char* expected;
  } cases[] = {
      {"follow-ups, all, no child", GetFollowUpsParams{}.toJson(), "{}"},
      {"follow-ups this week", GetFollowUpsParams{"c1", FilterOption::thisWeek}.toJson(),
       R"({"child_id":"c1","filter":"week"})"},
      {"dashboard with empty child", GetDashboardParams{"", "today"}.toJson(), R"({"timeline":"today"})"},
      {"calendar with children", GetCalendarParams{"a", "b", {"c1", "c2"}}.toJson(),
       R"({"start_date":"a","end_date":"b","child_id":["c1","c2"]})"},
      {"schedule", GetParentScheduleParams{"c1", "2025-04-01"}.toJson(), R"({"child_id":"c1","date":"2025-04-01"})"},
      {"metadata without name and e-mail", UpdateParentMetadataParams{"e1", true, "bring book"}.toJson(),
       R"({"parent_metadata":{"follow_up":true,"note":"bring book"}})"},
      {"metadata with name", UpdateParentMetadataParams{"e1", false, "", "Pat", "p@x.io"}.toJson(),
       R"({"parent_metadata":{"follow_up":false,"note":"","name":"Pat","email":"p@x.io"}})"},
      {"set follow-up", SetFollowUpParams{"e1", true}.toJson(), R"({"calendar_id":"e1","follow_up":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(json::encode(c.json), c.expected);
  }
}

TEST(ParentChildrenData, EnvelopeDefaults) {
  // success and statusCode are left out on purpose, to show their defaults of false and 0.
  auto r = ParentChildrenData::fromJson(json::decode(R"({"data":[{"child_id":"c1"}]})"));
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.statusCode, 0);
  ASSERT_EQ(r.data.size(), 1u);
  EXPECT_EQ(VerifyChildOTPResponse::fromJson(json::decode("{}")), VerifyChildOTPResponse::empty);
}

}  // namespace
}  // namespace parent_join_code_test
}  // namespace plannora
