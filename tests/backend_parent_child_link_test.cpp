// The running backend over loopback: a parent links a student with the 4-digit code mailed to
// the student, under the same limits as every other mailed code.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace backend_parent_child_link_test {
namespace {

using boost::json::value;

class BackendParentChildLink : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClock("2025-03-10T10:00:00Z");
    std::tie(parent, std::ignore) = server.signUp("dad@example.com", "secret12", "PARENT");
    std::tie(otherParent, std::ignore) = server.signUp("aunt@example.com", "secret12", "PARENT");
    std::tie(student, std::ignore) = server.signUp("kid@example.com");
  }
  JsonReply invite(const std::string& as, const std::string& email) {
    return server.send("POST", "/revenue-cat/invite-child", value{{"email", email}, {"name", "Kid"}}, as);
  }
  JsonReply verify(const std::string& as, const std::string& email, const std::string& otp) {
    return server.send("POST", "/revenue-cat/verify-invite-child", value{{"email", email}, {"name", "Kid"}, {"otp", otp}}, as);
  }
  // The last code mailed to the address.
  std::string lastCode(const std::string& email) {
    const auto mails = server.call("GET", "/__test/outbox?email=" + email).data().as_array();
    return std::string(mails.back().at("code").as_string());
  }
  static std::string wrong(const std::string& code) { return code == "0000" ? "1111" : "0000"; }

  BackendProcess server{"--access-ttl 2592000"};
  std::string parent, otherParent, student;
};

TEST_F(BackendParentChildLink, TheMailedCodeLinksTheStudentOnce) {
  ASSERT_EQ(invite(parent, " Kid@Example.com ").status, 200);
  const std::string code = lastCode("kid@example.com");
  EXPECT_EQ(code.size(), 4u);

  // Another parent's code is theirs alone: neither replaces nor unlocks the other.
  ASSERT_EQ(invite(otherParent, "kid@example.com").status, 200);
  const std::string otherCode = lastCode("kid@example.com");
  if (otherCode != code) EXPECT_EQ(verify(parent, "kid@example.com", otherCode).status, 400);

  auto linked = verify(parent, "KID@example.com", code);
  ASSERT_EQ(linked.status, 200) << boost::json::serialize(linked.body);
  EXPECT_EQ(linked.data().at("email").as_string(), "kid@example.com");
  EXPECT_EQ(linked.data().at("createdAt").as_string(), "2025-03-10T10:00:00.000Z");
  const auto children = server.call("GET", "/parent/children", "", parent).data().as_array();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].at("child_id"), linked.data().at("child_id"));

  // Used once; a second invite for a linked student is refused (after the minute between codes).
  EXPECT_EQ(verify(parent, "kid@example.com", code).status, 400);
  server.setClock("2025-03-10T10:02:00Z");
  EXPECT_EQ(invite(parent, "kid@example.com").status, 409);
}

TEST_F(BackendParentChildLink, RefusalsNameTheirCause) {
  struct Case {
    const char* note;
    std::string as;
    value body;
    int status;
  };
  const Case cases[] = {
      {"not an address", parent, value{{"email", "kid"}, {"name", "K"}}, 400},
      {"no name", parent, value{{"email", "kid@example.com"}}, 400},
      {"a student asking", student, value{{"email", "kid@example.com"}, {"name", "K"}}, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(server.send("POST", "/revenue-cat/invite-child", c.body, c.as).status, c.status);
  }
  EXPECT_EQ(verify(parent, "kid@example.com", "1234").status, 400) << "no code was sent";
}

// Whether an address has a student account is never told: the answer and the count of codes
// asked for are the same for every address, and only a student account is mailed.
TEST_F(BackendParentChildLink, EveryAddressIsAnsweredAndCountedAlike) {
  struct Case {
    const char* note;
    std::string email;
    std::size_t mails;
  } cases[] = {
      {"a student account", "kid@example.com", 1},
      {"no account", "nobody@example.com", 0},
      {"a parent account", "aunt@example.com", 0},
  };
  value answer;
  auto mailsTo = [&](const std::string& email) {
    return server.call("GET", "/__test/outbox?email=" + email).data().as_array().size();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const std::size_t mailedBefore = mailsTo(c.email);  // the sign-up's own code
    const JsonReply first = invite(parent, c.email);
    EXPECT_EQ(first.status, 200);
    if (answer.is_null()) answer = first.body;
    EXPECT_EQ(first.body, answer);
    EXPECT_EQ(invite(otherParent, c.email).body, answer) << "the same answer for another parent";
    const JsonReply again = invite(parent, c.email);
    EXPECT_EQ(again.status, 429) << "counted as a code asked for";
    EXPECT_EQ(again.message().substr(0, 26), "Too many codes requested. ");
    EXPECT_EQ(mailsTo(c.email) - mailedBefore, 2 * c.mails);
    if (c.mails == 0) EXPECT_EQ(verify(parent, c.email, "1234").status, 400) << "no code opens it";
  }
}

TEST_F(BackendParentChildLink, GuessingAndMailingAreLimited) {
  ASSERT_EQ(invite(parent, "kid@example.com").status, 200);
  // A second code within the minute is refused with the wait.
  auto soon = invite(parent, "kid@example.com");
  EXPECT_EQ(soon.status, 429);
  const std::string code = lastCode("kid@example.com");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(verify(parent, "kid@example.com", wrong(code)).status, 400);
  // Five wrong guesses: even the right code is refused now.
  EXPECT_EQ(verify(parent, "kid@example.com", code).status, 429);
  EXPECT_TRUE(server.call("GET", "/parent/children", "", parent).data().as_array().empty());
  // The code expires after ten minutes.
  server.setClock("2025-03-10T12:00:00Z");
  ASSERT_EQ(invite(parent, "kid@example.com").status, 200);
  const std::string fresh = lastCode("kid@example.com");
  server.setClock("2025-03-10T12:10:01Z");
  EXPECT_EQ(verify(parent, "kid@example.com", fresh).status, 400);
}

}  // namespace
}  // namespace backend_parent_child_link_test
}  // namespace plannora::testing
