// The running backend: a parent's day and today page, asked for again and again, answer as if
// computed anew each time (what runs now follows the clock to the millisecond, the day turns,
// every write shows at once), and one read covers no more entries than a student's calendar
// answer may hold.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace plannora::testing {
namespace backend_parent_repeated_reads_test {
namespace {

using boost::json::value;

// The tests move the server's clock or fill the planner and then read as the parent, so the
// account link must exist before either starts.
class BackendParentRepeatedReads : public ::testing::Test {
 protected:
  void SetUp() override {
    // Monday 10 March 2025 (the zone is UTC).
    server.setClock("2025-03-10T08:00:00Z");
    std::tie(parent, std::ignore) = server.signUp("dad@example.com", "secret12", "PARENT");
    std::tie(student, std::ignore) = server.signUp("kid@example.com");
    auto code = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}, parent);
    ASSERT_EQ(code.status, 200);
    ASSERT_EQ(server.send("POST", "/v2/parent-connect/accept", value{{"code", code.data().at("code")}}, student).status, 200);
  }

  // The entry's (first) occurrence id.
  std::string add(const value& body) const {
    auto made = server.send("POST", "/user-schedule", body, student);
    // This can't be an ASSERT, because a fatal assertion returns without a value and the function
    // returns a string. A failed create is therefore recorded and handed back as an empty id.
    EXPECT_EQ(made.status, 201) << boost::json::serialize(made.body);
    return made.status == 201 ? std::string(made.data().at("id").as_string()) : std::string();
  }

  BackendProcess server{"--access-ttl 2592000"};
  std::string parent, student;
};

// Times are passed as local text without a zone mark. They line up with the UTC clock steps only
// because the planner's zone is UTC.
value lesson(const char* module, const char* start, const char* end) {
  return value{{"entity_type", "CLASS"}, {"type", "ONCE"}, {"meta_data", {{"module", module}}},
               {"start_time", start}, {"end_time", end}};
}

// The order of the events is kept, so a comparison with the result checks sorting as well as
// content.
std::vector<std::string> titlesOf(const value& events) {
  std::vector<std::string> out;
  for (const auto& e : events.as_array()) out.emplace_back(e.at("title").as_string());
  return out;
}

TEST_F(BackendParentRepeatedReads, FollowTheClockAndEveryWrite) {
  add(lesson("Maths", "2025-03-10T09:00:00.000", "2025-03-10T11:00:00.000"));
  add(lesson("Music", "2025-03-10T11:00:00.000", "2025-03-10T12:00:00.000"));
  const std::string essay = add(value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"meta_data", {{"title", "Essay"}}},
                                      {"due_date", "2025-03-10T17:00:00.000"}, {"task_has_time", true}});
  // The id becomes part of a path near the end of the test, so an empty one stops the test here.
  ASSERT_FALSE(essay.empty());
  // A row sets the clock and names what both pages must say at that instant. The rows run forward
  // in time and share the same three entries, with no write between them.
  struct Step {
    const char* note;
    const char* clock;
    const char* status;
    std::vector<std::string> ongoing;
    const char* firstNeed;  // the first "needs you" item's action label
    const char* dayLabel;   // of 10 March
  } steps[] = {
      {"before school", "2025-03-10T08:00:00Z", "Next: Maths at 9:00 AM", {}, "Due tonight", "Today"},
      {"a lesson starts", "2025-03-10T09:00:00Z", "Now: Maths", {"Maths"}, "Due tonight", "Today"},
      {"one ends as the next starts", "2025-03-10T11:00:00Z", "Now: Music", {"Music"}, "Due tonight", "Today"},
      {"the last lesson is over", "2025-03-10T12:00:00Z", "Done for today", {}, "Due tonight", "Today"},
      {"the task is due now", "2025-03-10T17:00:00Z", "Done for today", {}, "Due tonight", "Today"},
      {"a millisecond later it is late", "2025-03-10T17:00:00.001Z", "Done for today", {}, "Overdue", "Today"},
      {"the day turns", "2025-03-11T00:00:00Z", "Free today", {}, "Overdue", "Yesterday"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.note);
    server.setClock(step.clock);
    // The second round asks at the same instant, so an answer that was kept from the first must
    // still be equal to it. The next step's clock then shows whether a kept answer outlives its
    // moment.
    for (int again = 0; again < 2; ++again) {
      auto dashboard = server.call("GET", "/parent/dashboard?timeline=today", "", parent);
      ASSERT_EQ(dashboard.status, 200) << boost::json::serialize(dashboard.body);
      EXPECT_EQ(dashboard.data().at("children").at(0).at("status").at("label").as_string(), step.status);
      ASSERT_FALSE(dashboard.data().at("needs_you").as_array().empty());
      // A task is late only after its due instant: at 17:00:00.000 the label is still "Due
      // tonight", and at 17:00:00.001 it is "Overdue".
      EXPECT_EQ(dashboard.data().at("needs_you").at(0).at("action_label").as_string(), step.firstNeed);
      auto day = server.call("GET", "/parent/schedule?date=2025-03-10", "", parent);
      ASSERT_EQ(day.status, 200) << boost::json::serialize(day.body);
      // An entry runs from its start up to, but not including, its end. At 11:00 Maths (09:00 to
      // 11:00) is gone and Music (11:00 to 12:00) is the only one listed.
      EXPECT_EQ(titlesOf(day.data().at("ongoing")), step.ongoing);
      // The date asked for stays 10 March while the clock moves on, so the label must turn from
      // "Today" to "Yesterday" at midnight.
      EXPECT_EQ(day.data().at("day_label").as_string(), step.dayLabel);
    }
  }
  // A write shows at once: the finished task leaves the list, a new lesson joins the day.
  ASSERT_EQ(server.call("GET", "/user-calendar/task-completed/" + essay, "", student).status, 200);
  // The clock still stands at the last step, 11 March 00:00, where the essay was overdue.
  // Completing it must empty the list without any clock change.
  EXPECT_TRUE(server.call("GET", "/parent/dashboard?timeline=today", "", parent).data().at("needs_you").as_array().empty());
  add(lesson("Art", "2025-03-10T15:00:00.000", "2025-03-10T16:00:00.000"));
  // Seen from 11 March nothing is running, so lessons that are over are listed here too. Art at
  // 15:00 goes between Music at 11:00 and the essay due at 17:00, although it was added last.
  EXPECT_EQ(titlesOf(server.call("GET", "/parent/schedule?date=2025-03-10", "", parent).data().at("rest_of_day")),
            (std::vector<std::string>{"Maths", "Music", "Art", "Essay"}));
}

TEST_F(BackendParentRepeatedReads, OneReadCoversAtMostTwoThousandEntries) {
  // A hundred daily lessons over five weeks: 3,500 entries, 700 in any one week.
  for (int i = 0; i < 100; ++i) {
    char start[32], end[32];
    // Six lessons start in each hour, ten minutes apart: i = 0 gives 06:00, i = 7 gives 07:10 and
    // i = 99 gives 22:30. All hundred therefore start on the same day at different times.
    std::snprintf(start, sizeof start, "2025-02-24T%02d:%02d:00.000", 6 + i / 6, (i % 6) * 10);
    // Five seconds is shorter than the ten-minute gap, so no two lessons overlap.
    std::snprintf(end, sizeof end, "2025-02-24T%02d:%02d:05.000", 6 + i / 6, (i % 6) * 10);
    ASSERT_EQ(server.send("POST", "/user-schedule",
                          value{{"entity_type", "CLASS"}, {"type", "DAILY"}, {"start_time", start}, {"end_time", end},
                                {"reoccurance_start", "2025-02-24"}, {"reoccurance_end", "2025-03-30T23:59:59.000"},
                                {"meta_data", {{"module", "L" + std::to_string(i)}}}},
                          student)
                  .status,
              201);
  }
  // With the clock on Monday 10 March, two weeks back plus this week is 21 days, or 2,100 entries,
  // which is over the limit. A single day reads its week, 7 times 100 or 700 entries, and passes.
  struct Case {
    const char* note;
    const char* path;
    int status;
  } cases[] = {
      {"the today page reads two weeks back and this week", "/parent/dashboard?timeline=today", 400},
      {"the month's timeline", "/parent/dashboard?timeline=month", 400},
      {"one day reads its week", "/parent/schedule?date=2025-03-12", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto reply = server.call("GET", c.path, "", parent);
    EXPECT_EQ(reply.status, c.status) << boost::json::serialize(reply.body);
    if (c.status == 400)
      EXPECT_EQ(reply.message(), "This range holds more than 2000 entries. Ask for a shorter range.");
    else
      EXPECT_EQ(reply.data().at("event_count").as_int64(), 100);
  }
}

}  // namespace
}  // namespace backend_parent_repeated_reads_test
}  // namespace plannora::testing
