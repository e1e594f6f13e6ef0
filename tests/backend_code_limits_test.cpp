// The running backend against code guessing: asking for new codes neither resets the count
// of wrong codes nor floods anyone's mailbox, and every refusal says when to come back.
// Time moves through the test clock, never by waiting.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <functional>

namespace plannora::testing {
namespace backend_code_limits_test {
namespace {

using boost::json::value;

class BackendCodeLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClock("2025-03-10T10:00:00Z");
    std::tie(token, std::ignore) = server.signUp("ada@example.com");
  }
  std::size_t mailsTo(const std::string& email) const {
    return server.call("GET", "/__test/outbox?email=" + email).data().as_array().size();
  }
  std::string lastCode(const std::string& email) const {
    auto mails = server.call("GET", "/__test/outbox?email=" + email).data().as_array();
    return mails.empty() ? "" : std::string(mails.back().at("code").as_string());
  }
  static std::string wrongFor(const std::string& code, int n) {
    std::string guess = std::to_string(1000 + n);
    return guess == code ? "9999" : guess;
  }
  // A 429 whose message names the wait, which Retry-After repeats.
  static void expectTryAgain(const JsonReply& r, const std::string& what, int maxSeconds) {
    EXPECT_EQ(r.status, 429) << boost::json::serialize(r.body);
    const std::string message = r.message();
    EXPECT_EQ(message.rfind(what + " Try again in ", 0), 0u) << message;
    const int seconds = std::atoi(message.c_str() + what.size() + 14);
    EXPECT_GT(seconds, 0) << message;
    EXPECT_LE(seconds, maxSeconds) << message;
  }

  BackendProcess server{"--access-ttl 2592000"};
  std::string token;
};

TEST_F(BackendCodeLimits, NewResetCodesKeepTheCountOfWrongCodesAndTheRightOneIsRefusedOnceItIsSpent) {
  const std::string resetLink = "/auth/forget-password-link?email=ada@example.com";
  ASSERT_EQ(server.call("GET", resetLink).status, 200);
  std::string code = lastCode("ada@example.com");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(server.send("POST", "/auth/verify-otp/reset-password", value{{"email", "ada@example.com"}, {"otp", wrongFor(code, i)}}).status, 400);

  // A new code at once is refused; a minute later it is sent, and the count goes on.
  expectTryAgain(server.call("GET", resetLink), "Too many codes requested.", 60);
  server.setClock("2025-03-10T10:01:01Z");
  ASSERT_EQ(server.call("GET", resetLink).status, 200);
  code = lastCode("ada@example.com");
  for (int i = 3; i < 5; ++i)
    EXPECT_EQ(server.send("POST", "/auth/verify-otp/reset-password", value{{"email", "ada@example.com"}, {"otp", wrongFor(code, i)}}).status, 400);

  // Five wrong codes in the hour: even the right one is refused, and no new code is sent.
  expectTryAgain(server.send("POST", "/auth/forget-password",
                             value{{"email", "ada@example.com"}, {"otp", code}, {"newPassword", "taken-over"}}),
                 "Too many wrong codes.", 3600);
  const std::size_t mails = mailsTo("ada@example.com");
  server.setClock("2025-03-10T10:05:00Z");
  expectTryAgain(server.call("GET", resetLink), "Too many wrong codes.", 3600);
  EXPECT_EQ(mailsTo("ada@example.com"), mails);

  // An hour after the first wrong code, a new code works.
  server.setClock("2025-03-10T11:01:02Z");
  ASSERT_EQ(server.call("GET", resetLink).status, 200);
  EXPECT_EQ(server.send("POST", "/auth/forget-password",
                        value{{"email", "ada@example.com"}, {"otp", lastCode("ada@example.com")}, {"newPassword", "new-secret"}})
                .status,
            200);
}

TEST_F(BackendCodeLimits, EveryWayOfAskingForACodeIsLimitedPerAddress) {
  auto update = [&] {
    return server.send("POST", "/auth/update-email", value{{"email", "new@example.com"}, {"password", "secret12"}}, token);
  };
  struct Case {
    const char* note;
    std::function<JsonReply()> first, again;
    std::string mailbox;
  } cases[] = {
      {"sign-up, then its code sent again",
       [&] {
         return server.send("POST", "/auth/signup",
                            value{{"email", "late@example.com"}, {"password", "secret12"}, {"first_name", "Late"}});
       },
       [&] { return server.call("GET", "/auth/resend/verification?email=late@example.com"); }, "late@example.com"},
      {"password reset", [&] { return server.call("GET", "/auth/forget-password-link?email=ada@example.com"); }, {},
       "ada@example.com"},
      {"e-mail change", update, {}, "new@example.com"},
      // No account: the same answers, so they tell nothing about which addresses have one.
      {"password reset for an unknown address",
       [&] { return server.call("GET", "/auth/forget-password-link?email=nobody@example.com"); }, {}, "nobody@example.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const std::size_t before = mailsTo(c.mailbox);
    ASSERT_EQ(c.first().status, 200);
    expectTryAgain(c.again ? c.again() : c.first(), "Too many codes requested.", 60);
    EXPECT_LE(mailsTo(c.mailbox), before + 1);
  }
  // Five an hour per address, a minute apart.
  for (int minute = 2; minute <= 5; ++minute) {
    server.setClock("2025-03-10T10:0" + std::to_string(minute) + ":00Z");
    ASSERT_EQ(server.call("GET", "/auth/forget-password-link?email=ada@example.com").status, 200);
  }
  server.setClock("2025-03-10T10:07:00Z");
  expectTryAgain(server.call("GET", "/auth/forget-password-link?email=ada@example.com"), "Too many codes requested.", 3600);
}

TEST_F(BackendCodeLimits, OneClientAsksForCodesForAtMostTwentyAddressesAnHour) {
  // The sign-up in SetUp sent one code from this client.
  for (int i = 0; i < 19; ++i)
    ASSERT_EQ(server.call("GET", "/auth/forget-password-link?email=user" + std::to_string(i) + "@example.com").status, 200) << i;
  expectTryAgain(server.call("GET", "/auth/forget-password-link?email=user99@example.com"), "Too many codes requested.", 3600);
  EXPECT_EQ(mailsTo("user99@example.com"), 0u);
}

TEST_F(BackendCodeLimits, WrongFamilyJoinCodesAreLimitedPerStudent) {
  auto [parent, unused] = server.signUp("mum@example.com", "secret12", "PARENT");
  server.setClock("2025-03-10T10:01:01Z");
  auto issued = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}, parent);
  ASSERT_EQ(issued.status, 200);
  const std::string code(issued.data().at("code").as_string());
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(server.send("POST", "/v2/parent-connect/resolve", value{{"code", "ZZZZZ" + std::to_string(i + 2)}}, token).status, 404);
  auto limited = server.send("POST", "/v2/parent-connect/resolve", value{{"code", code}}, token);
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.body.at("error_code").as_string(), "RATE_LIMITED");
  EXPECT_GT(limited.body.at("retry_after_seconds").as_int64(), 0);
  server.setClock("2025-03-10T10:16:02Z");
  auto fresh = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}, parent);
  ASSERT_EQ(fresh.status, 200);
  EXPECT_EQ(server.send("POST", "/v2/parent-connect/resolve", value{{"code", fresh.data().at("code")}}, token).status, 200);
}

// A join code that no longer opens anything (replaced, run out, used by another student) is a
// wrong try like one that never existed: ten of them and even a live code waits.
TEST_F(BackendCodeLimits, DeadFamilyJoinCodesCountAsWrongTries) {
  auto [parent, unused] = server.signUp("dad@example.com", "secret12", "PARENT");
  auto [other, unused2] = server.signUp("other@example.com");
  auto newCode = [&, parent = parent] {
    auto issued = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}, parent);
    EXPECT_EQ(issued.status, 200);
    return value(issued.data().at("code"));
  };
  struct Case {
    const char* note;
    const char* at;  // the clock when the code is made; each case starts once the window has passed
    std::function<value()> deadCode;
    int status;
  };
  const Case cases[] = {
      {"replaced by a newer code", "2025-03-10T11:00:00Z", [&] { value old = newCode(); newCode(); return old; }, 410},
      {"run out", "2025-03-10T12:00:00Z",
       [&] {
         value old = newCode();
         server.setClock("2025-03-10T12:10:01Z");
         return old;
       },
       410},
      {"used by another student", "2025-03-10T13:00:00Z",
       [&, other = other] {
         value used = newCode();
         EXPECT_EQ(server.send("POST", "/v2/parent-connect/accept", value{{"code", used}}, other).status, 200);
         return used;
       },
       409},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    server.setClock(c.at);
    const value dead = c.deadCode();
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(server.send("POST", "/v2/parent-connect/resolve", value{{"code", dead}}, token).status, c.status) << i;
    const value live = newCode();
    auto limited = server.send("POST", "/v2/parent-connect/resolve", value{{"code", live}}, token);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body.at("error_code").as_string(), "RATE_LIMITED");
  }
}

}  // namespace
}  // namespace backend_code_limits_test
}  // namespace plannora::testing
