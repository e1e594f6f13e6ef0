// The running backend: a parent's follow-up marks on a linked student's entries, the count of
// open ones (also as the profile's "followup_badge_count"), and who may mark what.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace plannora::testing {
namespace backend_parent_follow_ups_test {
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

// With two students linked, the summary counts the follow-ups of the students the list shows:
// both without child_id, one with it. A due filter narrows the groups, not the summary.
TEST_F(BackendParentFollowUps, TheSummaryCountsOnlyTheStudentsTheListShows) {
  auto [sister, sisterRefresh] = server.signUp("sister@example.com");
  auto code = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}, parent);
  ASSERT_EQ(code.status, 200);
  ASSERT_EQ(server.send("POST", "/v2/parent-connect/accept", value{{"code", code.data().at("code")}}, sister).status, 200);
  auto made = server.send("POST", "/user-schedule",
                          value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"title", "Poem"}, {"due_date", "2025-03-10T18:00:00.000"}},
                          sister);
  ASSERT_EQ(made.status, 201) << boost::json::serialize(made.body);
  auto hers = server.call("GET", "/user-calendar/calendar?start_date=2025-03-10T00:00:00.000&end_date=2025-03-16T23:59:59.000",
                          "", sister);
  ASSERT_EQ(hers.data().as_array().size(), 1u);
  // The first student's tasks are due tomorrow and later this week; the sister's tonight.
  for (const std::string& id : {tasks[0], tasks[1], std::string(hers.data().at(0).at("id").as_string())})
    ASSERT_EQ(mark(parent, id, true), 200);
  const auto idOf = [&](const std::string& who) {
    return std::string(server.call("GET", "/user/profile", "", who).data().at("user").at("id").as_string());
  };
  struct Case {
    const char* note;
    std::string query;
    std::int64_t active, tonight, tomorrow;
  } cases[] = {
      {"both students", "", 3, 1, 1},
      {"the first student", "?child_id=" + idOf(student), 2, 0, 1},
      {"the sister", "?child_id=" + idOf(sister), 1, 1, 0},
      {"the sister, tomorrow's group only", "?filter=tomorrow&child_id=" + idOf(sister), 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto list = server.call("GET", "/parent/follow-ups" + c.query, "", parent);
    ASSERT_EQ(list.status, 200) << boost::json::serialize(list.body);
    const auto& summary = list.data().at("summary");
    EXPECT_EQ(summary.at("active_across_students").as_int64(), c.active);
    EXPECT_EQ(summary.at("due_tonight").as_int64(), c.tonight);
    EXPECT_EQ(summary.at("due_tomorrow").as_int64(), c.tomorrow);
    EXPECT_EQ(list.data().at("filters").at(0).at("count").as_int64(), c.active);
  }
}

// The list's groups by when each marked task is due, in the parent's zone, over the week in
// which Britain's clocks go forward (Sunday 30 March 2025): days are calendar days, so a task
// at 00:30 on the seventh day is "later" although fewer than 7 x 24 hours lie before it. A task
// with a subtask done is "In progress", the others "Not started".
TEST(BackendParentFollowUpList, GroupsByCalendarDaysAcrossTheClockChangeAndSaysWhatIsStarted) {
  BackendProcess server("--access-ttl 2592000");
  server.setClock("2025-03-28T10:00:00Z");  // Friday, 10:00 in London
  auto [parent, parentRefresh] = server.signUp("mum@example.com", "secret12", "PARENT");
  auto [student, studentRefresh] = server.signUp("kid@example.com");
  auto code = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}, parent);
  ASSERT_EQ(code.status, 200);
  ASSERT_EQ(server.send("POST", "/v2/parent-connect/accept", value{{"code", code.data().at("code")}}, student).status, 200);
  struct Case {
    const char* title;
    const char* due;
    const char* group;
  } cases[] = {
      {"Yesterday's reading", "2025-03-27T17:00:00.000", "overdue"},
      {"This morning's quiz", "2025-03-28T09:00:00.000", "overdue"},
      {"Tonight's worksheet", "2025-03-28T21:00:00.000", "tonight"},
      {"Saturday essay", "2025-03-29T23:30:00.000", "tomorrow"},
      {"Sunday revision", "2025-03-30T12:00:00.000", "week"},
      {"Thursday lab", "2025-04-03T23:30:00.000", "week"},
      {"Friday, just after midnight", "2025-04-04T00:30:00.000", "later"},
  };
  for (const Case& c : cases) {
    auto made = server.send("POST", "/user-schedule",
                            value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"meta_data", {{"title", c.title}}}, {"due_date", c.due}},
                            student, "Europe/London");
    ASSERT_EQ(made.status, 201) << c.title << " " << boost::json::serialize(made.body);
  }
  auto entries = server.call("GET", "/user-calendar/calendar?start_date=2025-03-24T00:00:00.000&end_date=2025-04-06T23:59:59.000",
                             "", student, "Europe/London");
  ASSERT_EQ(entries.status, 200);
  for (const auto& entry : entries.data().as_array()) {
    const std::string id(entry.at("id").as_string());
    ASSERT_EQ(server.send("POST", "/parent/follow-up", value{{"calendar_id", id}, {"follow_up", true}}, parent).status, 200);
  }
  // One task is under way: a subtask of it is done.
  const std::string started(entries.data().as_array().at(0).at("id").as_string());
  const value subtask{{"title", "Outline"}, {"due_date", "2025-03-28T17:00:00.000"}, {"percentage", "0.0"},
                      {"type", "OWNED"}, {"completed", true}};
  ASSERT_EQ(server.send("POST", "/sub-task/" + started, subtask, student, "Europe/London").status, 201);
  auto list = server.call("GET", "/parent/follow-ups", "", parent, "Europe/London");
  ASSERT_EQ(list.status, 200) << boost::json::serialize(list.body);
  std::map<std::string, std::string> groupOf;
  std::map<std::string, std::string> statusOf;
  const auto& groups = list.data().at("children").at(0).at("groups").as_array();
  for (const auto& group : groups)
    for (const auto& task : group.at("tasks").as_array()) {
      groupOf[std::string(task.at("meta_data").at("title").as_string())] = std::string(group.at("key").as_string());
      statusOf[std::string(task.at("id").as_string())] = std::string(task.at("status_label").as_string());
    }
  EXPECT_EQ(statusOf[started], "In progress");
  EXPECT_EQ(std::count_if(statusOf.begin(), statusOf.end(), [](const auto& s) { return s.second == "Not started"; }), 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(groupOf[c.title], c.group);
  }
  const auto& summary = list.data().at("summary");
  EXPECT_EQ(summary.at("active_across_students").as_int64(), 7);
  EXPECT_EQ(summary.at("due_tonight").as_int64(), 1);
  EXPECT_EQ(summary.at("due_tomorrow").as_int64(), 1);
  // The filter keeps its own group; the counts stay those of the whole list.
  auto week = server.call("GET", "/parent/follow-ups?filter=week", "", parent, "Europe/London");
  ASSERT_EQ(week.status, 200);
  const auto& weekGroups = week.data().at("children").at(0).at("groups").as_array();
  ASSERT_EQ(weekGroups.size(), 1u);
  EXPECT_EQ(weekGroups[0].at("tasks").as_array().size(), 2u);
  for (const auto& f : week.data().at("filters").as_array())
    if (f.at("key") == "overdue") EXPECT_EQ(f.at("count").as_int64(), 2);
}

}  // namespace
}  // namespace backend_parent_follow_ups_test
}  // namespace plannora::testing
