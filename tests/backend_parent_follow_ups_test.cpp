// The running backend: a parent's follow-up marks on a linked student's entries, the count of
// open ones (also as the profile's "followup_badge_count"), and who may mark what.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace {

using boost::json::value;

class BackendParentFollowUps : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClock("2025-03-10T10:00:00Z");
    std::tie(parent, std::ignore) = server.signUp("mum@example.com", "secret12", "PARENT");
    std::tie(student, std::ignore) = server.signUp("kid@example.com");
    std::tie(stranger, std::ignore) = server.signUp("stranger@example.com", "secret12", "PARENT");
    auto code = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}, parent);
    ASSERT_EQ(code.status, 200);
    ASSERT_EQ(server.send("POST", "/v2/parent-connect/accept", value{{"code", code.data().at("code")}}, student).status, 200);
    for (const char* due : {"2025-03-11T17:00:00.000", "2025-03-12T17:00:00.000"}) {
      auto made = server.send("POST", "/user-schedule",
                              value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"title", "Essay"}, {"due_date", due}}, student);
      ASSERT_EQ(made.status, 201) << boost::json::serialize(made.body);
    }
    auto entries = server.call("GET", "/user-calendar/calendar?start_date=2025-03-10T00:00:00.000&end_date=2025-03-16T23:59:59.000",
                               "", student);
    ASSERT_EQ(entries.status, 200);
    for (const auto& entry : entries.data().as_array()) tasks.emplace_back(entry.at("id").as_string());
    ASSERT_EQ(tasks.size(), 2u);
  }

  int mark(const std::string& who, const std::string& id, bool on) {
    return server.send("POST", "/parent/follow-up", value{{"calendar_id", id}, {"follow_up", on}}, who).status;
  }
  std::int64_t count(const std::string& who) {
    auto reply = server.call("GET", "/parent/follow-up/count", "", who);
    EXPECT_EQ(reply.status, 200);
    return reply.data().at("count").as_int64();
  }
  std::int64_t badge(const std::string& who) {
    return server.call("GET", "/user/profile", "", who).data().at("user").at("followup_badge_count").as_int64();
  }

  BackendProcess server{"--access-ttl 2592000"};
  std::string parent, student, stranger;
  std::vector<std::string> tasks;
};

TEST_F(BackendParentFollowUps, TheBadgeCountsTheParentsOpenFollowUps) {
  EXPECT_EQ(badge(parent), 0);
  EXPECT_EQ(mark(parent, tasks[0], true), 200);
  EXPECT_EQ(mark(parent, tasks[0], true), 200);  // marking twice counts once
  EXPECT_EQ(mark(parent, tasks[1], true), 200);
  EXPECT_EQ(count(parent), 2);
  EXPECT_EQ(badge(parent), 2);

  // Done work is no longer open; unmarking takes it off too.
  ASSERT_EQ(server.call("GET", "/user-calendar/task-completed/" + tasks[0], "", student).status, 200);
  EXPECT_EQ(badge(parent), 1);
  EXPECT_EQ(mark(parent, tasks[1], false), 200);
  EXPECT_EQ(badge(parent), 0);
  EXPECT_EQ(badge(student), 0);  // a student has no badge
}

TEST_F(BackendParentFollowUps, OnlyALinkedParentMarksAndAnUnlinkedStudentDropsOut) {
  // Another family's entry and an unknown one are refused alike.
  EXPECT_EQ(mark(stranger, tasks[0], true), 403);
  EXPECT_EQ(mark(parent, "no-such-entry", true), 403);
  EXPECT_EQ(mark(student, tasks[0], true), 403);
  EXPECT_EQ(server.call("POST", "/parent/follow-up", R"({"calendar_id": ")" + tasks[0] + "\"}", parent).status, 400);
  EXPECT_EQ(count(stranger), 0);

  EXPECT_EQ(mark(parent, tasks[0], true), 200);
  EXPECT_EQ(badge(parent), 1);
  auto children = server.call("GET", "/parent/children", "", parent).data().as_array();
  ASSERT_EQ(children.size(), 1u);
  const std::string studentId(children[0].at("child_id").as_string());
  ASSERT_EQ(server.call("DELETE", "/revenue-cat/child/" + studentId, "", parent).status, 200);
  EXPECT_EQ(badge(parent), 0);
}

}  // namespace
}  // namespace plannora::testing
