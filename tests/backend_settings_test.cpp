// The running backend's settings and account changes as the account's settings screens use
// them: a date format sent by its option name is kept as the pattern every reader matches, and
// the e-mail change answers with its text envelope.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace {

using boost::json::value;

TEST(BackendSettings, ADateFormatOptionIsStoredAsItsPattern) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("dates@example.com");
  struct Case {
    const char* sent;
    const char* stored;
  };
  const Case cases[] = {
      {"mmmDy", "MMM d, y"}, {"dMMMy", "d MMM, y"}, {"yMMMd", "y, MMM d"},
      {"y, d MMM", "y, MMM d"},  // the day-first pattern once stored for "2022, Jan 1"
      {"MMM d, y", "MMM d, y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    auto answer = server.send("PATCH", "/setting", value{{"date_format", c.sent}, {"task_confetti", true}}, token);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.data().at("date_format").as_string(), c.stored);
    EXPECT_EQ(server.call("GET", "/setting", "", token).data().at("date_format").as_string(), c.stored);
  }
}

TEST(BackendSettings, TheEmailChangeAnswersWithItsTextEnvelope) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("old@example.com");
  auto answer = server.send("POST", "/auth/update-email", value{{"email", "new@example.com"}, {"password", "secret12"}}, token);
  ASSERT_EQ(answer.status, 200);
  EXPECT_TRUE(answer.body.as_object().at("success").as_bool());
  EXPECT_TRUE(answer.body.as_object().at("data").is_string());
}

TEST(BackendSettings, AReminderSaveTakesOnlyTheRecordsKeysWithTheirKinds) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("alerts@example.com");
  const value good{{"reminder_main", true},      {"class_reminder_time", -1},      {"task_reminder_time", "6:00 pm"},
                   {"overdue_task_alert", false}, {"overdue_task_threshold", 5}, {"weekly_digest_day", "MON"}};
  ASSERT_EQ(server.send("PATCH", "/notification-setting", good, token).status, 200);
  struct Case {
    const char* note;
    value body;
    const char* message;
  };
  const Case cases[] = {
      {"an unknown key", value{{"weekly_digest", true}, {"weekly_digset_day", "SAT"}},
       "\"weekly_digset_day\" is not a reminder setting"},
      {"a text for a switch", value{{"overdue_task_alert", "yes"}}, "\"overdue_task_alert\" must be true or false"},
      {"a null switch", value{{"sound", nullptr}}, "\"sound\" must be true or false"},
      {"a fraction for a threshold", value{{"overdue_task_threshold", 2.5}},
       "\"overdue_task_threshold\" must be a whole number from -1 to 10080"},
      {"a lead time out of range", value{{"exam_reminder_time", 100000}},
       "\"exam_reminder_time\" must be a whole number from -1 to 10080"},
      {"a number for a time", value{{"quiet_hours_start", 21}},
       "\"quiet_hours_start\" must be a text of at most 32 characters"},
      {"a nested object", value{{"weekly_digest_time", {{"h", 7}}}},
       "\"weekly_digest_time\" must be a text of at most 32 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto refused = server.send("PATCH", "/notification-setting", c.body, token);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.message(), c.message);
  }
  // A refused save changes nothing, not even its valid keys.
  auto stored = server.call("GET", "/notification-setting", "", token).data().as_object();
  EXPECT_FALSE(stored.contains("weekly_digest"));
  EXPECT_EQ(stored.at("overdue_task_threshold").as_int64(), 5);
  EXPECT_EQ(stored.at("weekly_digest_day").as_string(), "MON");
  EXPECT_TRUE(stored.at("reminder_main").as_bool());
}

}  // namespace
}  // namespace plannora::testing
