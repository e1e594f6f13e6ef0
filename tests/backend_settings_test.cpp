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

}  // namespace
}  // namespace plannora::testing
